// The server-backup register: one card per backup of the registry database
// kept on the registry server. Backups are taken, restored, packed and
// registered by the server's maintenance tasks; the files move between the
// server's temporary folder and the local disk. Backup cards are made only
// by the server, never by hand.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

class TQuorButton;

class TBackupRuutu : public TRekRuutu {
 public:
  // The maintenance tasks of the server.
  static constexpr int32_t TehtavaVarmistus = 1;
  static constexpr int32_t TehtavaPalautus = 2;
  static constexpr int32_t TehtavaRekisteroi = 3;
  static constexpr int32_t TehtavaPakkaa = 4;
  static constexpr int32_t TehtavaOsittainen = 7;
  // The server-side name of every transferred backup, and the local default.
  static constexpr const char* PalvelinTiedosto = "$(SELKARTEMP)skdata.tgz";
  static constexpr const char* PaikallinenTiedosto = "skdata.tgz";

  TBackupRuutu() = default;
  static TBackupRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                            uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TBackupRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;

  // The button fields' operations (20, 21, 22) and the two menu items.
  void BackupClick(TObject* Sender);
  void RestoreClick(TObject* Sender);
  void KopioiClientilleClick(TObject* Sender);
  void LuePaikallinenClick(TObject* Sender);
  void OsittainenClick(TObject* Sender);
  // A reply or failure of a backup operation, told to the user.
  void NaytaVarmuuskopioViesti(const QString& Teksti);
  // The description of a partial backup that leaves out the parts of Bitit
  // (1 change log, 2 printout archives, 4 web-service messages).
  static QString OsittainenKuvaus(int32_t Bitit);

  TQuorButton* FBackupNappi = nullptr;
  TQuorButton* FRestoreNappi = nullptr;
  TQuorButton* FKopioiClientille = nullptr;
  TMenuItem* FLuePaikallinenMenu = nullptr;
  TMenuItem* FOsittainenMenu = nullptr;

 private:
  void HaeNapit();
  // Runs a maintenance task in a work thread behind Otsikko; false when
  // the program closed meanwhile. Tulos: the server's reply.
  bool AjaTehtava(int32_t Tehtava, int32_t Kortti, int32_t Optiot, const QString& Teksti, const QString& Otsikko,
                  QString& Tulos);
  // Lists the new backup card of a reply above 0 and shows it.
  void NaytaUusiKortti(const QString& Tulos);
};

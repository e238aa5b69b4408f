// The seating page of the print dialog: the options of the
// matriculation-exam printouts (name list, seating chart, seat
// information) on the dialog's second timetabling sheet, packed into the
// printouts' settings and read back.
#pragma once

#include <QByteArray>
#include <QString>

class TCheckBox;
class TObject;
class TPanel;
class TQuorEdit;
class TQuorValintaBox;
class TTulostusValintaForm;

class TTulostusYoSivu {
 public:
  explicit TTulostusYoSivu(TTulostusValintaForm* Form);
  TTulostusYoSivu(const TTulostusYoSivu&) = delete;
  TTulostusYoSivu& operator=(const TTulostusYoSivu&) = delete;

  TPanel* YoPanelTulostettavatTiedot = nullptr;
  TPanel* YoPanelTulostettavatTiedot2 = nullptr;
  TPanel* YoPanelNimiLista = nullptr;
  TPanel* YoPanelJarjestaminen = nullptr;
  TPanel* YoPanelKarttaAsetukset = nullptr;
  TCheckBox* chkYoTulostaAineet = nullptr;
  TCheckBox* chkYoTulostaKokNumerot = nullptr;
  TCheckBox* chkYoTulostaHetu = nullptr;
  TCheckBox* chkYoNaytaErityisjarj = nullptr;
  TCheckBox* chkYoTulostaKuvat = nullptr;
  TCheckBox* chkYoKorostaErityisJarj = nullptr;
  TCheckBox* chkYoReunaviivat = nullptr;

  void KalustaYoIstumajarj(int Tyyppi, const QByteArray& VanhatAsetukset);
  QByteArray GetYoAsetukset(int Tyyppi) const;
  int GetYoJarjTapa() const;
  int GetYoTulostettavaHuone() const;
  QString GetYoEritJarjTeksti() const;
  void chkYoNaytaErityisjarjClick(TObject* Sender);
  TQuorValintaBox* YoHuoneValintaCombo() const { return FYoHuoneValintaCombo; }
  TQuorEdit* YoEritJarjEdit() const { return FYoEritJarjEdit; }
  TQuorValintaBox* YoOppJarjCombo() const { return FYoOppJarjCombo; }
  // The texts of the check boxes, as the dialog's showing sets them.
  void AsetaTekstit();

 private:
  void LueYoAsetukset(int Tyyppi, const QByteArray& S);

  TTulostusValintaForm* FForm;
  TQuorEdit* FYoEritJarjEdit = nullptr;
  TQuorValintaBox* FYoOppJarjCombo = nullptr;
  TQuorValintaBox* FYoHuoneValintaCombo = nullptr;
};

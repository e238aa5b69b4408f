// The timetabling page of the print dialog: the option panels the
// timetable reports read by control name, the period choice, and the
// builder that puts a report type's panels on the dialog's four sheets.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

#include "print/TulostusForm.h"
#include "vakri/reports/VakriPrintTyypit.h"

class TComponent;
class TControl;
class TWinControl;
class TPanel;
class TLabel;
class TEdit;
class TCheckBox;
class TComboBox;
class TPageControl;
class TTabSheet;
class TDateTimePicker;
class TPopupMenu;
class TMenuItem;
class TNumComboBox;
class TNumListBox;
class TTulostusValintaForm;
class TObject;
struct TRect;

class TTulostusVakriSivu : public TTulostusVakriSivuRajapinta {
 public:
  explicit TTulostusVakriSivu(TTulostusValintaForm* Form);
  ~TTulostusVakriSivu() override;
  TTulostusVakriSivu(const TTulostusVakriSivu&) = delete;
  TTulostusVakriSivu& operator=(const TTulostusVakriSivu&) = delete;

  TTulostusValintaForm* Form() const { return FForm; }

  // --- the controls by the names the reports use; null for an unknown name
  // or a control of another kind. An option panel is made when one of its
  // controls is first asked for or when it is first placed on a sheet.
  TControl* Kontrolli(const QString& Nimi) const;
  TPanel* Paneeli(const QString& Nimi) const;
  TCheckBox* Chk(const QString& Nimi) const;
  TEdit* Edit(const QString& Nimi) const;
  TComboBox* Combo(const QString& Nimi) const;
  TNumComboBox* NumCombo(const QString& Nimi) const;
  TLabel* Lbl(const QString& Nimi) const;
  TDateTimePicker* Pvm(const QString& Nimi) const;

  // Every option panel, in catalogue order (the seating panels apart); makes
  // those not made yet.
  const std::vector<TPanel*>& Paneelit() const;

  // --- the page and the period choice
  // The dialog's: the never-shown home of the panels, and its sheets.
  TPanel* PageControl1 = nullptr;
  TPageControl* VakriPage = nullptr;
  TTabSheet* VakriSivu1 = nullptr;
  TTabSheet* VakriSivu2 = nullptr;
  TTabSheet* VakriSivu3 = nullptr;
  TTabSheet* VakriSivu4 = nullptr;
  TPanel* VakriJJarjAsetukset = nullptr;
  TPageControl* VakriYleiset_JaksoTabit = nullptr;
  TTabSheet* VakriYleiset_JJarjTab = nullptr;
  TTabSheet* VakriYleiset_AikavaliTab = nullptr;
  TPanel* VakriJaksoValintaAsetukset = nullptr;
  TCheckBox* VakriYleiset_VainValittuJJarj = nullptr;
  TCheckBox* VakriYleiset_OletusJJarj = nullptr;
  TNumComboBox* VakriTulJJarj = nullptr;
  TNumListBox* VakriTulJakso = nullptr;
  TPopupMenu* TulJaksoPopUpMenu = nullptr;
  TMenuItem* VakriValitseKaikki = nullptr;
  TMenuItem* VakriValitseKaant = nullptr;
  TMenuItem* VakriPoistaValinnat = nullptr;
  TPanel* VakriAikavaliAsetukset = nullptr;
  TDateTimePicker* VakriYleiset_AikavaliAlk = nullptr;
  TDateTimePicker* VakriYleiset_AikavaliLop = nullptr;
  TLabel* VakriYleiset_AikavaliViiva = nullptr;
  TLabel* VakriYleiset_AikavaliOletus = nullptr;
  TCheckBox* VakriYleiset_AikavaliMyosJaksottamaton = nullptr;
  TCheckBox* VakriYleiset_AikavaliPoistaViikonloput = nullptr;
  TCheckBox* VakriYleiset_AikavaliPoistaArkipyhat = nullptr;

  // --- building
  // Builds the page for the dialog's report type (see the dialog's
  // KalustaVakri).
  void KalustaVakri(const QByteArray& RastitettavatBuffer, int Tyyppi) override;
  // The dialog's placing of a panel on a sheet.
  void ShowAsetuksetTabi(TPanel* Kohde, TTabSheet* AParent, bool Alkuun);
  void NaytaYhteenvedot(unsigned Bitit, TTabSheet* Sivu);
  void NaytaJaksovalinta(bool Jaksot, bool VainValittu, bool Aikavali);
  // The chosen period system's number while the default box is checked.
  unsigned CurrentJJarjIdx() const override;
  // The texts of every control, as the dialog's showing sets them.
  void AsetaTekstit() override;
  int Korkeus() const override;
  // iCalendar files keep the settings group on every output tab.
  bool AsetuksetAina() const override;
  TVakriTulosteTyyppi TulosteTyyppi() const;

  // --- handlers
  void ZizirUumTxtKeyPress(TObject* Sender, QChar& Key);
  void ZizirUumTxtExit(TObject* Sender);
  void VakriDesimTxtKeyPress(TObject* Sender, QChar& Key);
  void VakriDesimTxtExit(TObject* Sender);
  void VakriSeinataulu_KoontiClick(TObject* Sender);
  void VakriJaksotus_OpettajatClick(TObject* Sender);
  void VakriLukkari_OpettajatClick(TObject* Sender);
  void VakriLukkari_TulostustapaChange(TObject* Sender);
  void VakriTarjotinRyhmat_RyhmitteleChange(TObject* Sender);
  void VakriOpetusRyhmat_VainValitutClick(TObject* Sender);
  void VakriVoimassaoloClick(TObject* Sender);
  void VakriKestoClick(TObject* Sender);
  void VakriYleiset_OletusJJarjMouseUp(TObject* Sender);
  void VakriAikavaliAsetuksetClick(TObject* Sender);
  void TulJaksoPopUpMenuPopup(TObject* Sender);
  void TeeJaksoValinnatClick(TObject* Sender);
  // The left and right part of a period item ("name^dates").
  static void JaksoTekstinOsat(const QString& Teksti, QString& Vasen, QString& Oikea);

 private:
  void Rakenna();
  void RakennaJaksovalinta();
  void NaytaPaneeli(TPanel* Paneeli, TTabSheet* Sivu, bool Alkuun = false);
  void NaytaPaneelit(TPanel* P1, TPanel* P2 = nullptr, TPanel* P3 = nullptr, TPanel* P4 = nullptr);
  void LisaaTabi(int Nro, const char* Teksti, int Haku);
  void JaksotDrawItem(TWinControl* Control, int Index, const TRect& Rect, int State);
  TPanel* SivunPaneeli(const char* Nimi) const;
  // Option panel Index of the catalogue with its controls, made once.
  TPanel* RakennaPaneeli(size_t Index);
  void AsetaPaneelinTekstit(size_t Index);
  void NaytaYhteenvetoBitit();
  void KytkeKasittelija(const QString& Nimi, TControl* C);

  TTulostusValintaForm* FForm;
  // The catalogue's panels (null until made), then the period-choice panel.
  std::vector<TPanel*> FPaneelit;
  // The made catalogue panels and their controls by name.
  QHash<QString, TControl*> FOhjaimet;
  // The texts follow the first showing; panels made later get them at once.
  bool FTekstitAsetettu = false;
  // The summary boxes' bit set once NaytaYhteenvedot has run; -1 before.
  int64_t FYhteenvetoBitit = -1;
  std::vector<TTabSheet*> FKaytetyt;
};

// The timetabling page of the dialog, made and given to it on first use.
TTulostusVakriSivu* VakriTulostusSivu(TTulostusValintaForm* Form);

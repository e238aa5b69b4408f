// Timetable reports that write files into a folder instead of printing:
// linked HTML timetable pages (a page per object and period, an index page
// per period and one over all periods), iCalendar files of the chosen
// objects' lessons, and one iCalendar file of the whole school in the RUZE
// form. Each runs by itself after Tulosta and releases itself at the end.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "vakri/reports/VakriPrintTyojarjestys.h"

class TVakriCustomTuloste;

// Asks for the target folder: sets the report's TiedostoPolku and returns
// true to go on, false to stop.
using TKysyTallennusEvent = std::function<bool(TVakriCustomTuloste* Tuloste)>;

// The folder made absolute against the current folder, created when
// missing, with a trailing separator.
QString VientiKansio(const QString& Polku);

class TVakriHtmlLukkariTuloste : public TVakriLukkariTuloste {
 public:
  TVakriHtmlLukkariTuloste();

  void AlustaValintaLomake() override;
  void TaytaTulostettavat() override;
  void LueRastitetut() override;
  void Tulosta() override;

  const TKysyTallennusEvent& OnKysyTallennusPolku() const { return FOnKysyTallennusPolku; }
  void SetOnKysyTallennusPolku(const TKysyTallennusEvent& Value) { FOnKysyTallennusPolku = Value; }
  const QString& TiedostoPolku() const { return FTiedostoPolku; }
  void SetTiedostoPolku(const QString& Value) { FTiedostoPolku = VientiKansio(Value); }
  bool TulostaHtmlLk() const { return FTulostaHtmlLk; }
  void SetTulostaHtmlLk(bool Value) { FTulostaHtmlLk = Value; }
  bool TulostaHtmlOpe() const { return FTulostaHtmlOpe; }
  void SetTulostaHtmlOpe(bool Value) { FTulostaHtmlOpe = Value; }
  bool TulostaHtmlHne() const { return FTulostaHtmlHne; }
  void SetTulostaHtmlHne(bool Value) { FTulostaHtmlHne = Value; }
  bool TulostaHtmlHlo() const { return FTulostaHtmlHlo; }
  void SetTulostaHtmlHlo(bool Value) { FTulostaHtmlHlo = Value; }
  bool TulostaHtmlMuu() const { return FTulostaHtmlMuu; }
  void SetTulostaHtmlMuu(bool Value) { FTulostaHtmlMuu = Value; }

  // A page written in a period: its file name without folder and its object.
  struct TSivuTiedosto {
    QString Nimi;
    TVakriBaseClass* Olio = nullptr;
  };
  // The period's index page into its folder; false when it could not be
  // written.
  bool KirjoitaJaksonIndeksi(const QString& Kansio, TJakso* Jakso, const std::vector<TSivuTiedosto>& Sivut) const;
  // The top index page with a link per period folder (folder name and period).
  bool KirjoitaPaaIndeksi(const std::vector<std::pair<QString, TJakso*>>& Kansiot) const;

 private:
  QString Otsikko() const;
  void KerroIndeksiVirhe() const;

  TKysyTallennusEvent FOnKysyTallennusPolku;
  QString FTiedostoPolku;
  bool FTulostaHtmlLk = false;
  bool FTulostaHtmlOpe = false;
  bool FTulostaHtmlHne = false;
  bool FTulostaHtmlHlo = false;
  bool FTulostaHtmlMuu = false;
};

class TVakriICalendarExport : public TVakriCustomLukkariTuloste {
 public:
  TVakriICalendarExport();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  void Tulosta() override;

  const TKysyTallennusEvent& OnKysyTallennusPolku() const { return FOnKysyTallennusPolku; }
  void SetOnKysyTallennusPolku(const TKysyTallennusEvent& Value) { FOnKysyTallennusPolku = Value; }
  const QString& TiedostoPolku() const { return FTiedostoPolku; }
  void SetTiedostoPolku(const QString& Value) { FTiedostoPolku = VientiKansio(Value); }
  bool SplitFiles() const { return FSplitFiles; }
  void SetSplitFiles(bool Value) { FSplitFiles = Value; }

 protected:
  // The dialog and the folder question; false when the run stops (the
  // report is then released).
  bool KysyKohde();
  // Cursor back, the folder opened, the report released.
  void Lopeta();

 private:
  TKysyTallennusEvent FOnKysyTallennusPolku;
  QString FTiedostoPolku;
  bool FSplitFiles = true;
};

class TVakriICalendarRUZEExport : public TVakriICalendarExport {
 public:
  TVakriICalendarRUZEExport();

  void TaytaTulostettavat() override;
  void LueRastitetut() override;
  void Tulosta() override;
};

// Column classes of the entity grids for groups, classes, projects, periods,
// course trays and course types: projects and their hours, group hours and
// workload, class hour targets, students, validity dates, edge lessons and
// the registry grade book.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"

class TRyhma;
class TSafeTList;
class TVakriKoulu;

// ---- projects

class TRyhmaProjektiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaProjektiSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetEditTieto() override;
  // The names of all projects of the school.
  TSafeStringList* GetVaihtoehdot() override;
};

class TProjektinKestoSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TProjektinKestoSarake)
  TProjektinKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
  void PaintSumma() override;
  // The sum row's text: the hours over all rows with at most one decimal.
  QString SummaTeksti();
};

class TProjektinTyomaaraSarake : public TProjektinKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TProjektinTyomaaraSarake)
  TProjektinTyomaaraSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
};

// ---- groups: periods, hours, workload

class TRyhmaPaattyyJaksossaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaPaattyyJaksossaSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
};

class TRyhmanTuntimaaraSarake : public TAikaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmanTuntimaaraSarake)
  TRyhmanTuntimaaraSarake();
  int GetIntSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
  void PaintSumma() override;
  // Fills the sum row's text when the grid has reset it.
  const QString& LaskeSumma();

 protected:
  virtual TMurtoLuku Tunnit(const TRyhma* Ryhma) const;
};

class TRyhmanTyomaaraSarake : public TRyhmanTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmanTyomaaraSarake)
  TRyhmanTyomaaraSarake();

 protected:
  TMurtoLuku Tunnit(const TRyhma* Ryhma) const override;
};

// ---- periods and trays

class TTarjotinJaksoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTarjotinJaksoSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
};

// A course tray's name.
class TTarjotinNimiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTarjotinNimiSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
};

// ---- groups: tray bars, students

class TRyhmaJohtonumerotSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaJohtonumerotSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaOppilaatSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaOppilaatSarake)
  TRyhmaOppilaatSarake() = default;
  // The lists live for one operation only: a copy starts without them.
  TRyhmaOppilaatSarake(const TRyhmaOppilaatSarake& Lahde) : TInfoSarake(Lahde) {}
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
  bool AlwaysShowHint(TObject*) override { return true; }
  void PaintOlio(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;

 private:
  // Fills both lists for one operation; they are freed when it ends.
  void LuoListat(TObject* Olio);
  void VapautaListat();
  bool Lasna(TObject* Opp) const;
  std::unique_ptr<TSafeTList> FOppilaat;
  std::unique_ptr<TSafeTList> FLasnaolijat;
};

class TRyhmaOppKouluNimiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaOppKouluNimiSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
};

// ---- workload validity

class TVoimassaoloAlkSarake : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TVoimassaoloAlkSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetOletusPvm(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  // The day number shown (0 = not set).
  virtual int32_t Paiva(TObject* Olio);
};

class TVoimassaoloLopSarake : public TVoimassaoloAlkSarake {
 public:
  RYH_SARAKE_KOPIO(TVoimassaoloLopSarake)
  QString GetOletusPvm(TObject* Olio) override;
  int32_t Paiva(TObject* Olio) override;
};

// A group whose validity end lies before its start.
bool VoimassaoloRistiin(TObject* Olio);

// ---- edge lessons

class TReunatuntiSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TReunatuntiSarake)
  int GetIntSisalto(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
};

// ---- registry grade book

// The line of a grade book's transfer parameters: the transfer mode's
// letter and the period index after it. False when the buffer is too short
// for the length it claims (no line is shown then).
bool LueArvKirjaSiirto(const QByteArray& Params, QString& Moodi, int32_t& JaksoIdx);

class TRyhmaArvKirjaSarake : public TVariStrSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaArvKirjaSarake)
  TRyhmaArvKirjaSarake();
  // 0 no book, 1 changed since the last transfer, -1 up to date; Kirja is
  // the group whose book the row shares (nullptr without one).
  static int Tila(TObject* Olio, TRyhma** Kirja = nullptr);

  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  int GetIntSisalto(TObject* Olio) override;
  TColor TaustaVari(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  void PaintSumma() override;
  const QString& LaskeSumma();
};

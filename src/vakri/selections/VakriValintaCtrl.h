// The course-selection table: the student list (the leader grid) and the
// choice grid beside it, one column per group or course, with the column
// selection, the cell states and the two mass changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TBitmap;
class TMenuItem;
class TRyhma;
class TKurssi;
class TOppilas;

// Columns are groups or courses.
enum TMoodi : uint8_t { mRyhma, mKurssi };

// What one cell shows, from the row's and column's selection and the
// student's state in the column's group or course.
struct TValintaSoluEhdot {
  bool H = false;   // the leader's highlighted row (highlighting allowed)
  bool RS = false;  // the row is selected
  bool HS = false;  // the highlighted row is selected
  bool CS = false;  // this column is selected
  bool HC = false;  // this column is highlighted and no column is selected
  bool NR = false;  // no row is selected
  bool M = false;   // member of the group (of a group of the course)
  bool K = false;   // course chosen, not a member
  bool L = false;   // the group is locked
  bool MuokkaaVainValittuja = true;
};
struct TValintaSolu {
  TColor Tausta = 0;
  TColor Teksti = 0;
  bool Caption = false;
};
TValintaSolu LaskeValintaSolu(const TValintaSoluEhdot& E);
// The sum row: "i", "(j)" or "i (j)".
QString ValintaSummaTeksti(int Ryhmassa, int Kurssilla);

class TValCtrl;

class TValintaSarake : public TRyhSarake {
 public:
  RYH_SARAKE_KOPIO(TValintaSarake)
  TValintaSarake();

  TRyhma* Ryhma() const { return FRyhma; }
  void SetRyhma(TRyhma* Value) { FRyhma = Value; }
  TKurssi* Kurssi() const { return FKurssi; }
  void SetKurssi(TKurssi* Value) { FKurssi = Value; }
  // The column's group or course.
  TVakriBaseClass* Olio() const;
  bool Lukittu() const;
  // The student in the column: M (member) and K (course chosen only).
  void Tila(TObject* Rivi, bool& M, bool& K) const;

  void PaintOlio(TObject* Olio) override;
  void PaintSumma() override;
  QString HintText(TObject* Olio) override;
  bool AlwaysShowHint(TObject*) override { return true; }
  bool OtsikkoValitsee() const override { return true; }
  bool OtsikkoKeskella() const override { return true; }
  // A press on the column's header: plain, with Shift or with Ctrl.
  void HandleValitut(bool Shift, bool Ctrl);
  // The header hint (stored as the column's hint).
  QString OtsikkoHint() const;

 private:
  TValCtrl* Ctrl() const;

  TVakriViite<TRyhma> FRyhma;
  TVakriViite<TKurssi> FKurssi;
};

class TValCtrl : public TCustomRyhCtrl {
 public:
  // Its column widths are not the layout the display grids store.
  bool TallentaaLeveydet() const override { return false; }
  RYH_CTRL_KOPIO(TValCtrl)
  explicit TValCtrl(TComponent* AOwner = nullptr);
  ~TValCtrl() override;

  TMoodi Moodi() const { return FMoodi; }
  void SetMoodi(TMoodi Value);
  TRyhSarake* SftDownSarake() const { return FSftDownSarake; }
  void SetSftDownSarake(TRyhSarake* Value) { FSftDownSarake = Value; }
  bool MuokkaaVainValittuja() const { return FMuokkaaVainValittuja; }
  void SetMuokkaaVainValittuja(bool Value) { FMuokkaaVainValittuja = Value; }
  TBitmap* LukkoIkoni() const { return FIkonit.get(); }
  bool ValittuSarake(const TValintaSarake* Sarake) const;
  TValintaSarake* ValintaSarake(int Index) const;

  // ---- grid framework
  void CreateMenus() override;
  TSafeStringList* ValittavatSarakkeet(const QString&) override { return nullptr; }
  QString OnGetSarakeText(int Index) override;
  TColor OnGetSarakeBrushColor(int Index) override;
  TColor OnGetSarakeFontColor(int Index) override;
  void SarakeClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  void DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect,
                         bool Pressed) override;
  TColor ReunaVari() override;
  void MenuPopup(TObject* Sender) override;

  QString OnGetText(const TValintaSarake* Sarake) const;
  int OnGetSarakeWidth(const QString& Teksti);

  // ---- commands of the menu
  void ValitseValinneet();
  void KaikilleKursseille();
  void KaikilleOpiskelijoille();

  TMenuItem* mnuKaikkiKurssit = nullptr;
  TMenuItem* mnuKaikkiOpiskelijat = nullptr;
  TMenuItem* mnuValitseValinneet = nullptr;
  TMenuItem* mnuValitseKaikki = nullptr;
  TMenuItem* mnuValitseKaanteinen = nullptr;
  TMenuItem* mnuTyhjaaValinnat = nullptr;
  TMenuItem* mnuOppLasnaolot = nullptr;
  TMenuItem* mnuOppRyhmiin = nullptr;
  TNotifyEvent OnAvaaOppLasnaolot;
  TNotifyEvent OnAvaaOppRyhmiin;

 private:
  // The highlighted column as a choice column.
  TValintaSarake* KorostettuValintaSarake() const;
  bool Kysy(int OppLkm, const QString& OppNimi, int SarLkm, const QString& SarNimi);
  // The reference state of the mass change.
  TVakriValintaState ViiteTila(const std::vector<TOppilas*>& Opp, const std::vector<TValintaSarake*>& Sar,
                               bool KaikilleKursseille) const;
  // Sends the change of one column; false when the server refused it.
  bool Toteuta(TValintaSarake* Sarake, TVakriValintaState Tila, const std::vector<TOppilas*>& Opp,
               const std::vector<TOppilas*>& Ehdokkaat, QStringList& Hylatyt);
  void Suorita(const std::vector<TOppilas*>& Opp, const std::vector<TValintaSarake*>& Sar, TVakriValintaState Tila,
               bool KaikilleKursseille);

  TMoodi FMoodi = mRyhma;
  TRyhSarake* FSftDownSarake = nullptr;
  QString FMenuCaptions[2];
  std::unique_ptr<TBitmap> FIkonit;
  bool FMuokkaaVainValittuja = true;
};

// The student list: the leader of the choice grid.
class TValOppCtrl : public TNaytaResTiedotCtrl {
 public:
  // Its column widths are not the layout the display grids store.
  bool TallentaaLeveydet() const override { return false; }
  RYH_CTRL_KOPIO(TValOppCtrl)
  explicit TValOppCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

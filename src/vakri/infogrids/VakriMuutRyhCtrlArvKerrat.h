// Assessment times: the grid on which the base-data window edits the
// assessment times of groups, and the assessment columns that the course
// and group grids show too.
#pragma once

#include <functional>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriViite.h"

class TJaksoJarj;
class TKurssi;

class TArvKerratTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TArvKerratTiedotCtrl)
  explicit TArvKerratTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  TRyhma* AktiivinenRyhma() override;
  TFontStyles OnGetSarakeFontStyle(int Index) override;
};

class TArviointiValiSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TArviointiValiSarake)
  bool MassaMuokattava() const override { return true; }
  TArviointiValiSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TArviointiKerratSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TArviointiKerratSarake)
  bool MassaMuokattava() const override { return true; }
  TArviointiKerratSarake();
  // The object's period system of assessment times; sets the number of
  // times its course expects (0 unknown, -1 transferred per course).
  TJaksoJarj* FindArvKerta(TObject* Olio);
  // The first usable period system whose caption is the text.
  TJaksoJarj* FindArvKerta(const QString& Teksti, bool Nimella);
  QString FindArvKertaCaption(TObject* Olio, bool Nimella);
  bool KelpaaArvKerraksi(TJaksoJarj* JJarj);
  // 0 fine; -1 no periods, -2 outside the timetable's dates, -3 a course
  // transferred per course; else the number that does not match.
  int Tarkista(TObject* Olio);
  int ArvKertoja() const { return FArvkertoja; }

  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  TFontStyles FontStyle(TObject* Olio) override;
  bool AlwaysShowHint(TObject*) override { return true; }
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TSafeStringList* GetPickerVaihtoehdot() override;
  void PaintSumma() override;
  QString SummaTeksti();
  QString HintText(TObject* Olio) override;
  bool ArviointiKerratSarake() const override { return true; }

  // Creates a new period system of assessment times (nil when none).
  std::function<TJaksoJarj*()> OnCreateArvKerta;

 private:
  TVakriViite<TKurssi> FArvKurssi;
  int FArvkertoja = 0;
};

class TArviointikertojaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TArviointikertojaSarake)
  bool MassaMuokattava() const override { return true; }
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};

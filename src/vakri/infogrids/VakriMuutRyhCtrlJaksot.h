// The list of the periods of a period system (column family 800): today's
// period can be highlighted and selected disabled periods get colours of
// their own.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"

// Adds two things to the inherited list: its own column family and its own row colours. The colour
// methods depend on the selection and the disabled list, so a row's colour is worked out at each
// call and not stored.
class TJaksoTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TJaksoTiedotCtrl)
  explicit TJaksoTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  TColor GetTaustaVari(TObject* Olio) override;
  TColor GetTekstiVari(TObject* Olio) override;

  bool KorostaTanaan() const { return FKorostaTanaan; }
  // Stores the flag only; rows take the new colour when they are next painted.
  void SetKorostaTanaan(bool Value) { FKorostaTanaan = Value; }

 private:
  bool FKorostaTanaan = false;
};

// Both methods give the same text, the default period's mark included.
class TJaksoCaptionSarake : public TCaptionSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoCaptionSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// An int value of 0 means no start date, or a row that is not a period.
class TJaksoAlkaaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoAlkaaSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TJaksoLoppuuSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoLoppuuSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// Counts the entries of the period's day list, not the span between its start and end.
class TJaksoPaiviaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoPaiviaSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  void PaintSumma() override;
};

// The length is a fraction, so part weeks survive and the sum is painted with the fraction
// routine.
class TJaksoViikkojaSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoViikkojaSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  void PaintSumma() override;
};

class TJaksoKuvausSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksoKuvausSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

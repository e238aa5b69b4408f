// Value columns of the group, other-work and student grids: the dates and
// enrolment period of groups, the module a group is in and
// the grade-book remark of other work.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"

// A date number as "dd.mm.yyyy", empty when not positive.
QString RyhmaPvmTeksti(int32_t Pvm);

class TRyhmaAlkaaSarake : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaAlkaaSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaLoppuuSarake : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaLoppuuSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TIlmAlkaaEHOPS : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TIlmAlkaaEHOPS)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
};

class TIlmLoppuuEHOPS : public TPvmInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TIlmLoppuuEHOPS)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaOpintoJaksossaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaOpintoJaksossaSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
};

class TMuuTyoArvKirjaSarake : public TRyhmaArvKirjaSarake {
 public:
  RYH_SARAKE_KOPIO(TMuuTyoArvKirjaSarake)
  QString HintText(TObject* Olio) override;
};

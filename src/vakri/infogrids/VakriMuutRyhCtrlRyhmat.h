// Column classes of the entity grids whose rows are groups: the group code
// and its templates, classes, course, size and the group durations.
#pragma once

#include <QString>
#include <cstdint>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

class TRyhma;
class TSafeStringList;

// The placeholder a stored group code begins with (empty for none) and the
// hint text of that template.
QString RyhmaTunnusMalli(const QString& Tunnus);
QString RyhmaTunnusMalliHint(const QString& Malli);

class TRyhmaTunnusSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaTunnusSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
  bool RyhmaTunnusSarake() const override { return true; }
};

class TRyhmaLkSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaLkSarake)
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaNimettyRyhmaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaNimettyRyhmaSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaLkAsteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaLkAsteSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaJaksotSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaJaksotSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaMuuTehtavaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaMuuTehtavaSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

// The last period of the group's bars.
// Check column of the group flag that keeps teachers from filling a group
// past its maximum in the web service.
class TRyhmaEstaMaxOppLkmYlitysSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaEstaMaxOppLkmYlitysSarake)
  int GetIntSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaKurssiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaKurssiSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaMaxOppSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaMaxOppSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

// The student count of a group or of a bar's group (named sub-groups
// counted by their own counts, speculative students included).
class TRyhmaOppLkmSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaOppLkmSarake)
  TRyhmaOppLkmSarake();
  // Only a grid that switches the sum on shows it (the optimisation grid).
  void PaintSumma() override { PaintNumSumma(); }
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

// ---- durations

class TCustomRyhmaKestoSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TCustomRyhmaKestoSarake)
  QString GetStrSisalto(TObject* Olio) override;
  void PaintSumma() override;
  // The sum row's text over the grid's rows: the hours total when
  // contact-teaching groups outnumber the others, else the weekly total.
  QString KestoSumma();

 protected:
  // The fraction text of M, plus the hours suffix for a contact-teaching group.
  static QString KestoTeksti(const TRyhma* Ryhma, TMurtoLuku M);
};

class TRyhmaKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaKestoSarake)
  TRyhmaKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TMuuTyoKestoSarake : public TRyhmaKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TMuuTyoKestoSarake)
  TMuuTyoKestoSarake();
};

class TRyhmaSuunniteltuKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaSuunniteltuKestoSarake)
  TRyhmaSuunniteltuKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TRyhmaJaksotettuKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaJaksotettuKestoSarake)
  TRyhmaJaksotettuKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TRyhmaJaksottamattaKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaJaksottamattaKestoSarake)
  TRyhmaJaksottamattaKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  // The overrun in parentheses is drawn in red after the duration.
  void PaintOlio(TObject* Olio) override;
};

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
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
};

class TRyhmaLkSarake : public TInfoSarake {
 public:
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaNimettyRyhmaSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaLkAsteSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaJaksotSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaMuuTehtavaSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

// The last period of the group's bars.
// Check column of the group flag that keeps teachers from filling a group
// past its maximum in the web service.
class TRyhmaEstaMaxOppLkmYlitysSarake : public TRastiSarake {
 public:
  int GetIntSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TRyhmaKurssiSarake : public TInfoSarake {
 public:
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TRyhmaMaxOppSarake : public TNumInfoSarake {
 public:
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
  TRyhmaOppLkmSarake();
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
  QString GetStrSisalto(TObject* Olio) override;
  void PaintSumma() override;
  // The sum row's text over the grid's rows: the hours total when
  // contact-teaching groups outnumber the others, else the weekly total.
  QString LaskeSumma();

 protected:
  // The fraction text of M, plus the hours suffix for a contact-teaching group.
  static QString KestoTeksti(const TRyhma* Ryhma, TMurtoLuku M);
};

class TRyhmaKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  TRyhmaKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TMuuTyoKestoSarake : public TRyhmaKestoSarake {
 public:
  TMuuTyoKestoSarake();
};

class TRyhmaSuunniteltuKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  TRyhmaSuunniteltuKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TRyhmaJaksotettuKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  TRyhmaJaksotettuKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TRyhmaJaksottamattaKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  TRyhmaJaksottamattaKestoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  // The overrun in parentheses is drawn in red after the duration.
  void PaintOlio(TObject* Olio) override;
};

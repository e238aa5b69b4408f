// The printouts of the registry transfers: the teachers' billing-identifier
// hour division of the workload transfer and the silent per-teacher
// computation behind the workload cards; and the selected rows of a list
// grid as the grid shows them.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"

class TCustomRyhCtrl;
class TCustomSummaLaskija;
class TOpettaja;
class TSafeTList;

class TVakriLaskutunniteetSelkarseenTuloste : public TVakriLaskutunnisteetTuloste {
 public:
  TVakriLaskutunniteetSelkarseenTuloste();
  void LueValintaLomake() override;
  // The teachers come from the transfer dialog: the print dialog's list
  // offers the printout alone, checked, and does not choose them.
  void TaytaTulostettavat() override;
  void LueRastitetut() override;

 protected:
  // The switches the dialog would leave on: other schools' lessons, the
  // employment and the periodised, placed and contact hours.
  void AsetaSiirronValinnat();
};

// One teacher at a time, never shown: the teacher's workload calculator
// (rows by billing identifier, columns "yhteensa", "opetus", "muutyo") and
// a row per counted lesson chain. The next Hae frees the previous ones.
class TVakriLaskutunniteetSelkarseenSiirto : public TVakriLaskutunniteetSelkarseenTuloste {
 public:
  TVakriLaskutunniteetSelkarseenSiirto();
  ~TVakriLaskutunniteetSelkarseenSiirto() override;

  void Clear();
  void Hae(TOpettaja* Opettaja);

  TCustomSummaLaskija* TyomaaraJako() const { return FTyomaaraJako.get(); }
  TSafeTList* TyomaaraRivit() const { return FTyomaaraRivit.get(); }

 private:
  bool FInitDone = false;
  std::unique_ptr<TCustomSummaLaskija> FTyomaaraJako;
  std::unique_ptr<TSafeTList> FTyomaaraRivit;
};

// The work plans filed on the written workload cards: lessons at other
// schools counted, over the transfer's own period system.
class TVakriTyosuunnitelmaSelkarseenTuloste : public TVakriTyosuunnitelmaTuloste {
 public:
  TVakriTyosuunnitelmaSelkarseenTuloste();
  void LueValintaLomake() override;
};

// The same for the date-range transfer.
class TVakriTyomaaratSelkarseenTuloste : public TVakriTyosuunnitelmaSelkarseenTuloste {
 public:
  TVakriTyomaaratSelkarseenTuloste();
};

// A list grid's selected rows: one print column per grid column, the
// cells holding the texts the grid shows. It prints from its own copy of
// the grid, so that columns renamed, moved or dropped on screen afterwards
// leave the printout as it was.
class TVakriPerustiedotTuloste : public TVakriPerusListaTuloste {
 public:
  TVakriPerustiedotTuloste();
  ~TVakriPerustiedotTuloste() override;

  void TaytaTulostettavat() override;
  void HandleBeforeChange(TObject* Sender) override;
  void HandleAfterChange(TObject* Sender) override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  // Replaces the copy by a copy of Ctrl; nil only frees the old one.
  void SetRyhCtrl(const TCustomRyhCtrl* Ctrl);
  // Whether the printed columns need the school's workload query first.
  bool TyomaaratHakuTarpeen();

 private:
  std::unique_ptr<TCustomRyhCtrl> FCtrl;
  uint32_t FSelectedAliOlioIdx = 0;
  QByteArray FCheckListaTemp;
};

// Prints the grid's selected rows ("Tulosta valitut...").
void TulostaPerustiedot(TCustomRyhCtrl* Ctrl);

// Free resources ("Vapaat"): one table of chosen teachers, rooms, students,
// staff, other resources or classes in chosen periods, a row per resource
// and period and a column per lesson of each printed weekday; busy slots
// coloured and labelled with what occupies them, usage rates on request.
#pragma once

#include <QString>
#include <vector>

#include "platform/Graphics.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintTunti.h"

class TSijGrid;
class TSijGridPaiva;

// The colour box of the reports that colour lessons: the item number of a
// colouring (0 none, 1 teacher, 2 course type, 3 placement type, 4 room,
// 5 other resources, 6 staff), the colouring of an item number, and the
// colour source TPalkki::GetVari takes for a colouring (0 none).
int TulostusVariNumero(const TTulostusVarit& Varit);
TTulostusVarit TulostusVaritNumerosta(int Numero);
int TulostusVariLahde(const TTulostusVarit& Varit);

class TVakriVapaatResurssitTuloste : public TVakriCustomTuloste {
 public:
  TVakriVapaatResurssitTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;

  bool TulostaKayttoAsteet() const { return FKayttoAsteet; }
  void SetTulostaKayttoAsteet(bool Value) { FKayttoAsteet = Value; }
  bool TulostaKellonajat() const { return FKellonAjat; }
  void SetTulostaKellonajat(bool Value) { FKellonAjat = Value; }
  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  bool JarjestaResursseittain() const { return FJarjestaResursseittain; }
  void SetJarjestaResursseittain(bool Value) { FJarjestaResursseittain = Value; }
  // The colour box's item: 0 none, 1 teacher, 2 course type, 3 placement
  // type, 4 room, 5 other resources, 6 staff.
  const TTulostusVarit& TulostusVarit() const { return FTulostusVarit; }
  void SetTulostusVarit(const TTulostusVarit& Value) { FTulostusVarit = Value; }

  // Builds the table into the main grid of the print table (the page's
  // objects and the chosen periods); used by Tulosta and by tests.
  void RakennaVapaatTaulukko();

  // Whether resource R is free at the lesson of weekday Viikonpaiva given
  // its occupations; else the busy text and colour.
  bool OnkoVapaa(TVakriBaseClass* R, const TSafeTList* Varaukset, int Viikonpaiva, int Alkaa, int Loppuu,
                 QString& Teksti, TColor& Vari) const;

 private:
  struct TTila;
  void TulostaResurssiRivi(TTila& T, TVakriBaseClass* O, TVakriBaseClass* I);
  void TulostaLohkonOtsikko(TTila& T, TVakriBaseClass* O);
  void TulostaKayttoasteet(TTila& T);
  int OtsikkoSarakkeenLeveys(const TTila& T, const TSafeTList* Ulko, const TSafeTList* Sisa);
  int VariKoodi() const;
  // Whether some occupation of the list is a placed bar.
  static bool SijoituksiaLoytyi(const TSafeTList& Varaukset);

  bool FKayttoAsteet = false;
  bool FKellonAjat = false;
  bool FHuomioiTyhjatRivit = false;
  bool FJarjestaResursseittain = false;
  TTulostusVarit FTulostusVarit{EiVareja};
};

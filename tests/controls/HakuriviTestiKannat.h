// Registers with field, function and sum definitions in memory (no
// server), for the tests of search lines. The catalogue and the register
// list are installed program-wide for the object's lifetime and the
// previous ones put back after.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>

#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"

namespace hakurivitesti {

// One row of a definition table. The defaults let a row stop after the last value it needs, and
// the texts are plain pointers, here to string literals, which live as long as the program.
struct TMaar {
  int32_t Numero;
  int32_t Tyyppi;
  const char* Fi;
  const char* Sv = "";
  const char* En = "";
  const char* Link = "";
  const char* Parametrit = "";
  const char* Valinnat = "";  // choices, one a line
};

// Turns a row into the byte form that a register's card stores, by filling a TKenttaMaaritys and
// asking for its Maaritys. The link and the choices are set only when the row has them; the
// parameters are set even when empty.
inline QByteArray MaarBytes(const TMaar& m) {
  TKenttaMaaritys k;
  k.SetTyyppi(m.Tyyppi);
  k.SetNimi(QString::fromUtf8(m.Fi));
  k.SetSvNimi(QString::fromUtf8(m.Sv));
  k.SetEnNimi(QString::fromUtf8(m.En));
  if (*m.Link) k.SetLinkKanta(QString::fromUtf8(m.Link));
  k.SetParametrit(QString::fromUtf8(m.Parametrit));
  if (*m.Valinnat) k.RolStringFromMemo(QString::fromUtf8(m.Valinnat));
  return k.Maaritys();
}

class THakuriviTestiKannat {
 public:
  THakuriviTestiKannat() {
    // The installed pointers are read before they are replaced, since the destructor has nothing
    // else to put back.
    FEdKannat = ClientKannat();
    FEdKentat = SelkarKentat();
    SetClientKannat(&Kannat);
    SetSelkarKentat(&Kentat);
    // A row is number, type, names in three languages, link, parameters and choices. Links are
    // given by register name, so OppHenk can refer to KoulunTiedot and Kurssit before those are
    // added below.
    Opp = Lisaa("OppHenk",
                {{1, 6, "Arkistoitu", "Arkiverad", "Archived"},
                 {2, 0, "Sukunimi", "Efternamn", "Last name"},
                 {3, 0, "Etunimet", "Förnamn", "First names"},
                 {5, 2, "Luokka", "Klass", "Class", "", "", "7A\r\n8B\r\n9C"},
                 {7, -1, "Koulu", "Skola", "School", "KoulunTiedot"},
                 {25, 4, "Syntymäaika", "Födelsedatum", "Date of birth"},
                 {30, 53, "Valinta", "Val", "Option", "", "", "x\r\ny"},
                 {31, 1, "Pisteet", "Poäng", "Points"},
                 {40, -2, "Kurssit", "Kurser", "Courses", "Kurssit"}},
                {{3, 1, "Keskiarvo", "Medeltal", "Average", "", "L"},
                 {12, 1, "Kursseja välillä", "Kurser mellan", "Courses between", "", "PP"},
                 {14, 0, "Kurssin arvosana", "Kursvitsord", "Course grade", "", "K"},
                 {15, 0, "Ryhmän tieto", "Gruppens uppgift", "Group data", "", "<Kurssit,K3>"},
                 {16, 0, "Teksti", "Text", "Text", "", "XV"},
                 {20, -1, "Viimeisin kurssi", "Senaste kurs", "Latest course", "Kurssit", ""}});
    Koulu = Lisaa("KoulunTiedot", {{2, 0, "Koulun nimi", "Skolans namn", "School name"}}, {});
    Kurssit = Lisaa("Kurssit",
                    {{2, 0, "Kurssin nimi", "Kursens namn", "Course name"},
                     {3, 0, "Koodi", "Kod", "Code"},
                     {4, -1, "Opettajan koulu", "Lärarens skola", "Teacher's school", "KoulunTiedot"}},
                    {{5, 1, "Laajuus", "Omfattning", "Extent", "", ""}});
  }
  // The body runs before the members are destroyed, so the program-wide pointers have left Kannat
  // and Kentat by the time those go. Objects that overlap must be destroyed in the reverse order
  // of their creation, or an older one's pointers are put back too late.
  ~THakuriviTestiKannat() {
    SetSelkarKentat(FEdKentat);
    SetClientKannat(FEdKannat);
  }
  // A copy would run the destructor as well and put the previous pointers back a second time.
  THakuriviTestiKannat(const THakuriviTestiKannat&) = delete;
  THakuriviTestiKannat& operator=(const THakuriviTestiKannat&) = delete;

  // Packs the field rows into one record and the function rows into another, and stores them on
  // the register's KorttiNolla under 1 and 2. Without function rows, as for KoulunTiedot, entry 2
  // is left out altogether and not stored empty.
  TKanta* Lisaa(const char* Nimi, std::initializer_list<TMaar> KenttaMaar, std::initializer_list<TMaar> FunktioMaar) {
    TKanta* k = Kannat.AddKanta(QString::fromUtf8(Nimi), QString(), QString(), QString(), 0, 0);
    TRekKorttiBase kentat;
    for (const TMaar& m : KenttaMaar) kentat.Add(m.Numero, MaarBytes(m));
    TRekKorttiBase funktiot;
    for (const TMaar& m : FunktioMaar) funktiot.Add(m.Numero, MaarBytes(m));
    k->KorttiNolla()->Add(1, kentat.Data());
    if (FunktioMaar.size() > 0) k->KorttiNolla()->Add(2, funktiot.Data());
    return k;
  }

  TClientKannat Kannat;
  TSelkarKentat Kentat;
  // These are the pointers AddKanta returned; they are not deleted here.
  TKanta* Opp = nullptr;
  TKanta* Koulu = nullptr;
  TKanta* Kurssit = nullptr;

 private:
  TClientKannat* FEdKannat = nullptr;
  TSelkarKentat* FEdKentat = nullptr;
};

}  // namespace hakurivitesti

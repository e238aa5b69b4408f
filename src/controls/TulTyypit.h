// The printout and search types: the cards of the register "tultype", each
// a name and an identifier, as the type lists of the printout picker, the
// properties dialog and the type dialog keep them.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class TNumCheckListBox;
class TPopupMenu;

struct TTulType {
  QString Nimi;
  QString Tunniste;
};

// Kept sorted by identifier ignoring case; one entry per identifier.
class TTulTyypit {
 public:
  // False when the identifier is there already.
  bool Lisaa(const QString& Nimi, const QString& Tunniste);
  // The index of the identifier, ignoring case; -1 when absent.
  int Etsi(const QString& Tunniste) const;
  const std::vector<TTulType>& Tyypit() const { return FTyypit; }
  int Count() const { return static_cast<int>(FTyypit.size()); }
  bool Empty() const { return FTyypit.empty(); }
  const TTulType& operator[](int Index) const { return FTyypit[static_cast<size_t>(Index)]; }
  void Clear() { FTyypit.clear(); }
  // Adds the types of "tultype" for searches (Haut) or for printouts: the
  // types marked for that use, else the types not marked for the other.
  // False when nothing was found.
  bool LueTulType(bool Haut);

 private:
  std::vector<TTulType> FTyypit;
};

class TKanta;
// A register of the program's register list (else the session's) by name;
// nullptr when absent.
TKanta* EtsiKanta(const QString& Nimi);
// Whether the register list holds "tultype".
bool TulTypeKaytossa();

// Gives a type check list its pop-up menu "Valitse kaikki", "Valitse
// käänteisesti", "Poista valinnat"; Muuttui runs after each.
TPopupMenu* LisaaTyyppiValikko(TNumCheckListBox* Lista, std::function<void()> Muuttui);

// Program-wide state of the timetabling client: references to its
// program-wide objects and the per-login options of the timetabling windows,
// back to their defaults at every login to a school (AlustaAsetukset), so a
// "do not ask again" lasts until the next login to a school. None of them
// is stored.
#pragma once

#include <QString>
#include <cstdint>

class TVakriKoulutManagerClient;
class TVakriUpdateTimer;
struct TClientSettings;

// The timetabling session (nullptr before the main screen makes it) and
// the update timer (nullptr before the first login to a school). Not
// owned; each setter returns the previous reference.
TVakriKoulutManagerClient* VakriTalk();
TVakriKoulutManagerClient* SetVakriTalk(TVakriKoulutManagerClient* Value);
// The settings of the timetabling session; the defaults without one.
const TClientSettings& VakriSettings();
TVakriUpdateTimer* VakriUpdateTimer();
TVakriUpdateTimer* SetVakriUpdateTimer(TVakriUpdateTimer* Value);

// Object type codes whose colours paint placements and groups.
namespace vakrivarilahde {
constexpr int32_t Oletus = 0;
constexpr int32_t Opettaja = 2;
constexpr int32_t Huone = 3;
constexpr int32_t MuuResurssi = 4;
constexpr int32_t Henkilokunta = 5;
constexpr int32_t SijoitusTyyppi = 33;
constexpr int32_t KurssiTyyppi = 90;
}  // namespace vakrivarilahde

// Options that live from one opening of a school to the next. The member
// initialisers are the defaults AlustaAsetukset restores.
struct TVakriLoginOptions {
  // Whose colours fill the drawn placements and the group rows in them
  // (vakrivarilahde codes).
  int32_t SijoitusVariLahde = vakrivarilahde::Oletus;
  int32_t RyhmaVariLahde = vakrivarilahde::Oletus;
  QString PikaHakuTeksti;

  // Only identical lessons may be edited together as a mass.
  bool OnlyIdenticalMassEdit = true;

  // Ask-again switches: true shows the question or notice.
  // Deleting one placement; deleting placements partly outside the grid.
  bool KysyYksittainenPoisto = true;
  bool NaytaPoistoHuomautus = true;
  // Group selections that make placements overlap.
  bool KysyPaallekkaisetValinnat = true;
  // Taking the assessment rounds of subject groups into use.
  bool KysyArviointikerrat = true;
  // A change to several rows of the periodisation grid.
  bool HuomautaMassamuutos = true;
  // Editing a field that differs between the selected lessons.
  bool KysyMuokkaaVaikkaEroja = true;
  // Changing the rotating-scheme position of placed groups.
  bool KysyKiertoPositio = true;
  // Periodising a bar whose resources' bars are periodised already.
  bool KysyJaksotaSilti = true;
  // The one-time offer made when a group has a rotating-scheme position.
  bool NaytaKiertoPositioHuomautus = true;
  // Persons the matching with registry cards did not identify.
  bool HuomautaTunnistamattomat = true;
  // The registry-search restriction works by registry card number.
  bool HuomautaSelkarRajaus = true;
  // A bar with too little duration in a period to be placed.
  bool HuomautaKestoVajaa = true;
};

// The current per-login options (main thread). Inline, on storage of their
// own, for the names the windows bind as the program loads.
namespace vakriglobals {
extern TVakriLoginOptions Options;
}
inline TVakriLoginOptions& VakriOptions() { return vakriglobals::Options; }

// Every per-login option back to its default, the exam weeks shown and the
// registry's work-time type names emptied; the main screen calls it at every
// login to a school.
void AlustaAsetukset();

// The placement window's names of the colour sources.
inline int32_t& SijoitusVariTyyppi() { return VakriOptions().SijoitusVariLahde; }
inline int32_t& RyhmaVariTyyppi() { return VakriOptions().RyhmaVariLahde; }

// The windows' names of per-login options (main thread).
// Only identical lessons may be edited together.
inline bool& VainIdenttisetMassana() { return VakriOptions().OnlyIdenticalMassEdit; }
// The question about overlaps the group selections cause.
bool& KysyPaallekkaisyydet();
// The question before a field that differs between the lessons is edited.
bool& KysyEroavanKentanMuokkaus();
// The question whether the assessment rounds of subject groups are taken
// into use.
bool& KysyArviointiKerratKaytto();

// The result of a question dialog that carried a "do not ask again" box
// (1: the box was ticked) applied to an ask-again switch: a ticked box
// turns it off until the next login to a school.
void VakriKysyJatkossa(bool& Kysy, int32_t DialogResult);

// Too many timetables of the customer on the server.
void ShowLiikaaTyojarjestyksia(int32_t MaxLkm);
// A refused file-count check told: the message above when the server
// answered, else that the server could not be reached (no limit is known).
void ShowTiedostoRajaEiKay(int32_t MaxLkm, bool Vastasi);

// Empties the module's texts and the registry's work-time type names (the
// main screen, when the program ends).
void VakriGlobalsFinalize();

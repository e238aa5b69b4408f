// Program-wide state of the timetabling client: references to its
// program-wide objects and the per-login
// options of the timetabling windows. The options start from their
// defaults at every login to a school (AlustaAsetukset) and are never
// stored, so a "do not ask again" lasts until the next login to a school.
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

// Options that live from one login to a school to the next. The member
// initialisers are the defaults AlustaAsetukset restores.
struct TVakriLoginOptions {
  int32_t UpperPanelHeight = 250;
  int32_t PlacementColourType = vakrivarilahde::Oletus;
  int32_t GroupColourType = vakrivarilahde::Oletus;
  bool ShowExamWeeks = true;
  bool OnlyIdenticalMassEdit = true;
  QString PikaHakuTeksti;

  // Ask-again switches: true shows the question or notice.
  bool KysyYksittainenPoisto = true;
  bool NaytaPoistoHuomautus = true;
  bool KysyPaallekkaisetValinnat = true;
  bool KysyArviointikerrat = true;
  bool HuomautaMassamuutos = true;
  bool KysyMuokkaaVaikkaEroja = true;
  bool NaytaKiertoPositioHuomautus = true;
  bool HuomautaTunnistamattomat = true;
  bool HuomautaSelkarRajaus = true;
};

// The current per-login options (main thread).
TVakriLoginOptions& VakriOptions();

// Every per-login option back to its default; the main screen calls it at
// every login to a school.
void AlustaAsetukset();

// The result of a question dialog that carried a "do not ask again" box
// (1: the box was ticked) applied to an ask-again switch: a ticked box
// turns it off until the next login to a school.
void VakriKysyJatkossa(bool& Kysy, int32_t DialogResult);

// Too many timetables of the customer on the server.
void ShowLiikaaTyojarjestyksia(int32_t MaxLkm);
// A refused file-count check told: the message above when the server
// answered, else that the server could not be reached (no limit is known).
void ShowTiedostoRajaEiKay(int32_t MaxLkm, bool Vastasi);

// Empties the module's texts (at the end of the program, between tests).
void VakriGlobalsFinalize();

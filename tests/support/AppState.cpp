// The program-wide state of the print engine and the windows that tests
// leave as they found it (support/ProgramState.h); linked into the binary of
// the whole client.
#include "support/ProgramState.h"

#include "print/TulostusCanvas.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"

#include <tuple>

namespace {

// Made by the main screen at start and on first use by the report editor;
// a test that makes it frees it.
const bool kGlobalPrinter = testsupport::RegisterProgramState<TRealPrinter*>(
    QStringLiteral("the global printer (GlobalPrinter)"), [] { return GlobalPrinter; },
    [](TRealPrinter* const& before) {
      // One made by the test goes; one the test freed cannot come back.
      if (GlobalPrinter != before && GlobalPrinter) FreeGlobalPrinter();
    },
    [](TRealPrinter* const& p) { return testsupport::ShowPointer(p); });

// The timetabling session, its update timer and cache: not owned.
const bool kVakriTalk = testsupport::RegisterProgramState<TVakriKoulutManagerClient*>(
    QStringLiteral("the timetabling session (VakriTalk)"), [] { return VakriTalk(); },
    [](TVakriKoulutManagerClient* const& before) { SetVakriTalk(before); }, testsupport::ShowPointer);

const bool kVakriUpdateTimer = testsupport::RegisterProgramState<TVakriUpdateTimer*>(
    QStringLiteral("the timetabling update timer (VakriUpdateTimer)"), [] { return VakriUpdateTimer(); },
    [](TVakriUpdateTimer* const& before) { SetVakriUpdateTimer(before); }, testsupport::ShowPointer);

const bool kVakriHakija = testsupport::RegisterProgramState<TVakriHakija*>(
    QStringLiteral("the timetabling cache (VakriHakija)"), [] { return VakriHakija(); },
    [](TVakriHakija* const& before) { SetVakriHakija(before); }, testsupport::ShowPointer);

// Owned: one the test made goes; one it freed cannot come back.
const bool kVakriUser = testsupport::RegisterProgramState<TVakriUser*>(
    QStringLiteral("the timetabling user (VakriUser)"), [] { return VakriUser(); },
    [](TVakriUser* const& before) {
      if (!before) SetVakriUser(nullptr);
    },
    testsupport::ShowPointer);

// The per-login options: a question answered "do not ask again" must not
// silence it for the tests after.
struct TOptions {
  TVakriLoginOptions O;
  static auto Tie(const TVakriLoginOptions& o) {
    return std::tie(o.UpperPanelHeight, o.PlacementColourType, o.GroupColourType, o.ShowExamWeeks,
                    o.OnlyIdenticalMassEdit, o.PikaHakuTeksti, o.KysyPoistaSijoitus, o.HuomautaTuntipohjanUlkopuolella,
                    o.KysyPaallekkaisetValinnat, o.KysyArviointikerrat, o.HuomautaMassamuutos, o.KysyMuokkaaVaikkaEroja,
                    o.KysyKiertoPositio, o.KysyJaksotaSilti, o.NaytaKiertoPositioHuomautus, o.HuomautaTunnistamattomat,
                    o.HuomautaSelkarRajaus, o.HuomautaKestoVajaa);
  }
  bool operator==(const TOptions& b) const { return Tie(O) == Tie(b.O); }
};
// An option added to the struct is compared above too.
static_assert(sizeof(TVakriLoginOptions) == 56, "compare the new option in TOptions::Tie");

const bool kVakriOptions = testsupport::RegisterProgramState<TOptions>(
    QStringLiteral("the timetabling login options (VakriOptions)"), [] { return TOptions{VakriOptions()}; },
    [](const TOptions& before) { VakriOptions() = before.O; },
    [](const TOptions& t) {
      const TVakriLoginOptions& o = t.O;
      QString switches;
      for (bool b : {o.ShowExamWeeks, o.OnlyIdenticalMassEdit, o.KysyPoistaSijoitus, o.HuomautaTuntipohjanUlkopuolella,
                     o.KysyPaallekkaisetValinnat, o.KysyArviointikerrat, o.HuomautaMassamuutos, o.KysyMuokkaaVaikkaEroja,
                     o.KysyKiertoPositio, o.KysyJaksotaSilti, o.NaytaKiertoPositioHuomautus, o.HuomautaTunnistamattomat,
                     o.HuomautaSelkarRajaus, o.HuomautaKestoVajaa})
        switches += b ? QLatin1Char('1') : QLatin1Char('0');
      return QStringLiteral("panel %1, colours %2/%3, search \"%4\", switches %5")
          .arg(o.UpperPanelHeight)
          .arg(o.PlacementColourType)
          .arg(o.GroupColourType)
          .arg(o.PikaHakuTeksti, switches);
    });

}  // namespace

/*
 * Holds the client's program-wide session and timer references and the per-login options, and
 * shows the notices about too many timetables on the server. The references sit in atomics and are
 * swapped whole, while the options are one plain struct that AlustaAsetukset replaces at a login.
 * The small accessors hand out references into that struct, so a window that changes one changes
 * the shared option itself.
 */
#include "vakri/server/VakriGlobals.h"

#include <QStringLiteral>
#include <atomic>
#include <utility>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// Only the pointer swap is atomic. The object behind the pointer is neither owned nor locked here,
// so whoever replaces a reference deals with the old object that the setter returns.
std::atomic<TVakriKoulutManagerClient*> GVakriGlobalsTalk{nullptr};
std::atomic<TVakriUpdateTimer*> GVakriGlobalsTimer{nullptr};

}  // namespace

TVakriLoginOptions vakriglobals::Options;

TVakriKoulutManagerClient* VakriTalk() { return GVakriGlobalsTalk.load(); }

TVakriKoulutManagerClient* SetVakriTalk(TVakriKoulutManagerClient* Value) { return GVakriGlobalsTalk.exchange(Value); }

const TClientSettings& VakriSettings() {
  static const TClientSettings oletus;
  // Loaded once, so the test and the use see the same session even if another thread swaps it in
  // between. The fallback is static, which keeps the returned reference valid after the call.
  const TVakriKoulutManagerClient* talk = VakriTalk();
  return talk ? talk->Settings() : oletus;
}

TVakriUpdateTimer* VakriUpdateTimer() { return GVakriGlobalsTimer.load(); }

TVakriUpdateTimer* SetVakriUpdateTimer(TVakriUpdateTimer* Value) { return GVakriGlobalsTimer.exchange(Value); }

void AlustaAsetukset() {
  // Assigned in place: references handed out earlier by the accessors stay valid and now read the
  // defaults. A new option with a member initialiser is reset here without further code.
  vakriglobals::Options = TVakriLoginOptions();
  SetNaytaKoeviikot(true);
  RekisterinTALajit()->Clear();
}

bool& KysyPaallekkaisyydet() { return vakriglobals::Options.KysyPaallekkaisetValinnat; }

bool& KysyEroavanKentanMuokkaus() { return vakriglobals::Options.KysyMuokkaaVaikkaEroja; }

bool& KysyArviointiKerratKaytto() { return vakriglobals::Options.KysyArviointikerrat; }

void VakriKysyJatkossa(bool& Kysy, int32_t DialogResult) {
  // Any result other than 1 leaves the switch as it was, so this never turns a question back on.
  if (DialogResult == 1) Kysy = false;
}

void ShowLiikaaTyojarjestyksia(int32_t MaxLkm) {
  const QString viesti = LocText(2827, QStringLiteral("Oppilaitoksella on liian monta työjärjestystä palvelimella.")) +
                         QStringLiteral("\r\n") +
                         Format(LocText(2826, QStringLiteral("Työjärjestysten maksimimääräksi on asetettu %d kappaletta.")),
                                {MaxLkm}) +
                         QStringLiteral("\r\n\r\n") +
                         LocText(2825, QStringLiteral("Poista vanhempia työjärjestyksiä ennen uusien luomista."));
  ShowMessageBox(viesti, LocText(2824, QStringLiteral("Liikaa työjärjestyksiä palvelimella")), MB_OK);
}

void ShowTiedostoRajaEiKay(int32_t MaxLkm, bool Vastasi) {
  // Without an answer MaxLkm has no meaning and is not shown; only the title is shared with the
  // other notice.
  if (Vastasi) {
    ShowLiikaaTyojarjestyksia(MaxLkm);
    return;
  }
  ShowMessageBox(LocText(5725, QStringLiteral("Serveriin ei saatu yhteyttä")),
                 LocText(2824, QStringLiteral("Liikaa työjärjestyksiä palvelimella")), MB_OK | MB_ICONWARNING);
}

void VakriGlobalsFinalize() {
  SetServerVersionText(QString());
  SetServerVersionDate(QString());
  // Of the options only this text is emptied; the switches and colour sources keep their values.
  vakriglobals::Options.PikaHakuTeksti.clear();
  RekisterinTALajit()->Clear();
}

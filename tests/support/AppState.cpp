// The program-wide state of the print engine and the windows that tests
// leave as they found it (support/ProgramState.h); linked into the binary of
// the whole client.
#include "support/ProgramState.h"

#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/skctrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusPalvelut.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/views/VakriPalvelut.h"

#include <QStringList>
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

// The shared print dialog, made on first use and kept with the
// application: one made by a test goes, so that the next test starts with
// no choices of another's printout.
const bool kPrintDialog = testsupport::RegisterProgramState<TTulostusValintaForm*>(
    QStringLiteral("the shared print dialog (TulostusValintaForm)"), [] { return TulostusValintaForm(); },
    [](TTulostusValintaForm* const& before) {
      TTulostusValintaForm* now = TulostusValintaForm();
      if (now && now->Owner() == Application) delete now;
      SetTulostusValintaForm(before);
    },
    [](TTulostusValintaForm* const& f) { return testsupport::ShowPointer(f); }, false);

// The way of printing and the choices the timetabling printouts remember
// for the next printout: forgotten after each test, so that one test's PDF
// does not turn another's preview into a file.
class TTulosteValinnat final : public testsupport::TProgramStatePiece {
 public:
  QString Name() const override { return QStringLiteral("the timetabling printouts' remembered choices"); }
  void Take(testsupport::TProgramStateLevel) override {}
  bool Changed(testsupport::TProgramStateLevel Level, QString&, QString&) override {
    if (Level == testsupport::psTest) UnohdaTulosteValinnat();
    return false;
  }
  bool ChangeFails() const override { return false; }
};
const bool kTulosteValinnat = [] {
  testsupport::RegisterProgramState(std::make_unique<TTulosteValinnat>());
  return true;
}();

// The installed services of the layers: a scope of the test puts the
// previous ones back when it ends; ones left behind point at services that
// may be gone (they cannot be put back from here).
template <class T>
bool Palvelut(const char* Nimi, T* (*Nykyiset)()) {
  return testsupport::RegisterProgramState<T*>(
      QString::fromLatin1(Nimi), [Nykyiset] { return Nykyiset(); }, [](T* const&) {},
      [](T* const& p) { return testsupport::ShowPointer(p); });
}
const bool kTulostusPalvelut = Palvelut<TTulostusPalvelut>("the installed print services (TTulostusPalvelut)",
                                                           TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset);
const bool kVakriPalvelut = Palvelut<TVakriPalvelut>("the installed timetabling window services (TVakriPalvelut)",
                                                     TAsennetutPalvelut<TVakriPalvelut>::Nykyiset);
const bool kPickCodePalvelut =
    Palvelut<TPickCodePalvelut>("the installed pick-one dialogs' services (TPickCodePalvelut)", PickCodePalvelut);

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

// What an opened school or a window sets for the whole program: the week's
// first day, minutes as decimal hours, the exam weeks shown among the
// periods, the field numbers of the registry controls, the screen's pixels
// per inch.
template <class T>
bool Arvo(const char* Nimi, T (*Lue)(), void (*Aseta)(T)) {
  return testsupport::RegisterProgramState<T>(
      QString::fromLatin1(Nimi), [Lue] { return Lue(); }, [Aseta](const T& before) { Aseta(before); },
      [](const T& v) { return QString::number(v); });
}
const bool kWeekStart = Arvo<int32_t>("the week's first day (KouluWeekStartDay)", KouluWeekStartDay, SetKouluWeekStartDay);
const bool kDecimal = Arvo<bool>("minutes as decimal hours (KouluDisplayMinutesAsDesimal)",
                                 KouluDisplayMinutesAsDesimal, SetKouluDisplayMinutesAsDesimal);
const bool kExamWeeks = Arvo<bool>("the exam weeks shown (NaytaKoeviikot)", NaytaKoeviikot, SetNaytaKoeviikot);
const bool kFieldNumbers = Arvo<bool>("the field numbers shown (ShowFieldNumbers)", ShowFieldNumbers, SetShowFieldNumbers);
const bool kScreenPixels = Arvo<int32_t>("the screen's pixels per inch (ScreenPixels)", ScreenPixels, SetScreenPixels);

// The registry's work-time type names, one list for the program.
const bool kRekisterinTALajit = testsupport::RegisterProgramState<QStringList>(
    QStringLiteral("the registry's work-time type names (RekisterinTALajit)"),
    [] {
      QStringList l;
      for (int i = 0; i < RekisterinTALajit()->Count(); ++i) l << RekisterinTALajit()->Strings(i);
      return l;
    },
    [](const QStringList& before) {
      RekisterinTALajit()->Clear();
      for (const QString& n : before) RekisterinTALajit()->Add(n);
    },
    [](const QStringList& l) { return l.join(QStringLiteral(", ")); });

// The per-login options, the ask-again switches among them: a question
// answered "do not ask again" must not silence it for the tests after.
struct TOptions {
  TVakriLoginOptions O;
  static auto Kytkimet(const TVakriLoginOptions& o) {
    return std::tie(o.OnlyIdenticalMassEdit, o.KysyYksittainenPoisto, o.NaytaPoistoHuomautus,
                    o.KysyPaallekkaisetValinnat, o.KysyArviointikerrat, o.HuomautaMassamuutos,
                    o.KysyMuokkaaVaikkaEroja, o.KysyKiertoPositio, o.KysyJaksotaSilti, o.NaytaKiertoPositioHuomautus,
                    o.HuomautaTunnistamattomat, o.HuomautaSelkarRajaus, o.HuomautaKestoVajaa);
  }
  static auto Tie(const TVakriLoginOptions& o) {
    return std::tuple_cat(std::tie(o.SijoitusVariLahde, o.RyhmaVariLahde, o.PikaHakuTeksti), Kytkimet(o));
  }
  bool operator==(const TOptions& b) const { return Tie(O) == Tie(b.O); }
};
// An option added to the struct is compared above too.
static_assert(sizeof(TVakriLoginOptions) == 48, "compare the new option in TOptions::Tie");

const bool kVakriOptions = testsupport::RegisterProgramState<TOptions>(
    QStringLiteral("the timetabling login options (VakriOptions)"), [] { return TOptions{VakriOptions()}; },
    [](const TOptions& before) { VakriOptions() = before.O; },
    [](const TOptions& t) {
      const TVakriLoginOptions& o = t.O;
      QString switches;
      std::apply([&switches](const auto&... b) { ((switches += b ? QLatin1Char('1') : QLatin1Char('0')), ...); },
                 TOptions::Kytkimet(o));
      return QStringLiteral("colours %1/%2, search \"%3\", switches %4")
          .arg(o.SijoitusVariLahde)
          .arg(o.RyhmaVariLahde)
          .arg(o.PikaHakuTeksti, switches);
    });

}  // namespace

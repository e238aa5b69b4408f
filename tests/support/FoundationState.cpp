// The program-wide state of the base library that tests leave as they found
// it (support/ProgramState.h); linked into every binary of the foundation
// and above.
#include "support/ProgramState.h"

#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "session/SessioPalvelut.h"
#include "session/SkCliTalk.h"

#include <QUuid>

namespace {

const bool kLogLevel = testsupport::RegisterProgramState<int>(
    QStringLiteral("the log level"), [] { return static_cast<int>(TLog::Level()); },
    [](const int& level) { TLog::SetLevel(level); }, [](const int& level) { return QString::number(level); });

// The installed services of the session layer: a scope of the test puts
// the previous ones back when it ends; one left behind points at services
// that may be gone.
const bool kSessioPalvelut = testsupport::RegisterProgramState<TSessioPalvelut*>(
    QStringLiteral("the installed session services (TSessioPalvelut)"),
    [] { return TAsennetutPalvelut<TSessioPalvelut>::Nykyiset(); }, [](TSessioPalvelut* const&) {},
    [](TSessioPalvelut* const& p) { return testsupport::ShowPointer(p); });

// The grade-scale cache's source, installed like the services.
const bool kArvosanaCacheLahde = testsupport::RegisterProgramState<TArvosanaCacheLahde*>(
    QStringLiteral("the installed grade-scale cache source (TArvosanaCacheLahde)"),
    [] { return TAsennetutPalvelut<TArvosanaCacheLahde>::Nykyiset(); }, [](TArvosanaCacheLahde* const&) {},
    [](TArvosanaCacheLahde* const& p) { return testsupport::ShowPointer(p); });

// The main thread's: the listener runs there.
const bool kUserThreadGuid = testsupport::RegisterProgramState<QUuid>(
    QStringLiteral("the thread's user identity (UserThreadGuid)"), [] { return UserThreadGuid; },
    [](const QUuid& guid) { UserThreadGuid = guid; }, [](const QUuid& guid) { return guid.toString(); });

// The registry session and its register list: not owned, set by whoever
// makes them.
const bool kSelkarTalk = testsupport::RegisterProgramState<TVuDerovuTalk*>(
    QStringLiteral("the registry session (SelkarTalk)"), [] { return SelkarTalk(); },
    [](TVuDerovuTalk* const& before) { SetSelkarTalk(before); }, testsupport::ShowPointer);

const bool kClientKannat = testsupport::RegisterProgramState<TClientKannat*>(
    QStringLiteral("the register list (ClientKannat)"), [] { return ClientKannat(); },
    [](TClientKannat* const& before) { SetClientKannat(before); }, testsupport::ShowPointer);

// The notice of a lost connection keeps its first reason for the program's
// lifetime; a test whose session lost its server leaves it for the next.
const bool kLostConnection = testsupport::RegisterProgramState<QString>(
    QStringLiteral("the lost-connection notice (YhteysKatkesiTeksti)"), [] { return YhteysKatkesiTeksti(); },
    [](const QString& before) {
      if (before.isEmpty()) ResetYhteysKatkesi();
    },
    [](const QString& text) { return text; }, false);

}  // namespace

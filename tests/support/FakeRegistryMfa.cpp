/*
 * Runs the multi-factor operations against one account kept as server state: the handler parses
 * the parameters, locks the account and passes both on, and the first parameter picks the
 * operation. A successful toggle changes what later "enabled" and "validate" requests answer.
 */
#include "support/FakeRegistryMfa.h"

#include "support/FakeCodec.h"

using namespace fakeserver;

namespace {

TFakeReply FakeMfaCode(int32_t code) {
  TFakeParams p;
  p.Code = code;
  return TFakeReply::Of(p.Build());
}

TFakeReply FakeMfaHandle(const TFakeParams& a, TFakeMfaAccount& acc) {
  const QString op = a.TextAt(0);
  if (op == QStringLiteral("enabled")) {
    acc.Calls << op;
    TFakeParams p;
    p.Bool(acc.Enabled);
    return TFakeReply::Of(p.Build());
  }
  if (op == QStringLiteral("password")) {
    acc.Calls << op + QStringLiteral(" ") + a.TextAt(1) + (a.BoolAt(2) ? QStringLiteral(" create") : QString());
    if (a.TextAt(1) != acc.Password) return FakeMfaCode(403);
    TFakeParams p;
    // The secret, QR text and backup code go out only when the create flag is set.
    if (a.BoolAt(2)) p.Text(acc.Secret).Text(acc.QRText).Text(acc.BackupCode);
    return TFakeReply::Of(p.Build());
  }
  if (op == QStringLiteral("validate")) {
    acc.Calls << op + QStringLiteral(" ") + a.TextAt(1) + QStringLiteral(" ") + a.TextAt(2);
    if (acc.RemovedOnCheck) return FakeMfaCode(204);
    // While the factor is off, the secret being set up must come along; once it is on, that
    // parameter must be empty, so even the right code with a secret gets 400.
    const bool secretOk = acc.Enabled ? a.TextAt(2).isEmpty() : a.TextAt(2) == acc.Secret;
    return FakeMfaCode(secretOk && a.TextAt(1) == acc.OneTimeCode ? 200 : 400);
  }
  if (op == QStringLiteral("toggle")) {
    acc.Calls << op + (a.BoolAt(1) ? QStringLiteral(" on ") : QStringLiteral(" off ")) + a.TextAt(2) +
                     QStringLiteral(" ") + a.TextAt(3);
    if (acc.RefuseToggle) return FakeMfaCode(500);
    acc.Enabled = a.BoolAt(1);
    return FakeMfaCode(200);
  }
  return FakeMfaCode(400);
}

}  // namespace

void InstallFakeRegistryMfa(TFakeRegistryServer& server) {
  server.SetHandler("MFA ", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TFakeParams a;
    if (!TFakeParams::Parse(r.Payload, a)) return FakeMfaCode(400);
    TFakeMfaAccount& acc = s.State<TFakeMfaAccount>();
    // Held through the whole operation, which both reads and changes the account.
    std::lock_guard<std::mutex> hold(acc.Mutex);
    return FakeMfaHandle(a, acc);
  });
}

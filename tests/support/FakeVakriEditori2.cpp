/*
 * Answers OVER with a fixed "ok", using neither the request nor the server.
 */
#include "support/FakeVakriEditori2.h"

#include "support/FakeVakriServer.h"

void InstallFakeVakriEditoriOver(TFakeVakriServer& Server) {
  Server.SetHandler("OVER", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
}

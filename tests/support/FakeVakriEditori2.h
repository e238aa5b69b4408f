// The demo servers' answer to the lesson editor's per-lesson resource
// data ("OVER": one lesson's data for one resource): "ok", kept only in the
// server's record of requests. Tests that script refusals use the editor's
// own fake instead.
#pragma once

class TFakeVakriServer;

void InstallFakeVakriEditoriOver(TFakeVakriServer& Server);

// What the demo's invoicers find to bill in the running program: the
// library's items and loans with their loan types and product. Written with
// the fake's own encoders.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoLaskutettavat(TFakeRegistryServer& Server);

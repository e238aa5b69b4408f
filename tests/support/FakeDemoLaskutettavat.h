// What the demo's invoicers find to bill in the running program: the
// library's items and loans with their loan types and product, the
// guardians with their children's subjects and fee classes, and a folk high
// school's courses with a student who completed them. Written with the
// fake's own encoders.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoLaskutettavat(TFakeRegistryServer& Server);

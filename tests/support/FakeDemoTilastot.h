// The demo's vocational and polytechnic students of the person-based
// statistics files: students of the electrical and automation
// qualification (present, graduated, one whose funding changed in the
// year), students of the information technology degree (present, new, back
// from an interruption) and two graduated engineers, each with the study
// right's state and funding periods (the student workday table), the
// qualification, title, programme and scope codes, the start of the
// training and the code registers' cards these read; the school's business
// identity code. The students live in Espoo, so the register window's
// default search lists them. Call after the national transfers' part
// (FakeDemoKansalliset.h), whose code registers this extends.
#pragma once

#include <cstdint>

class TFakeRegistryServer;

namespace fakedemotilastot {

// The vocational students 121-123, the polytechnic students 124-126 and
// the polytechnic graduates 127-128.
constexpr int32_t kEkaAmmatillinen = 121;
constexpr int32_t kAmmatillisia = 3;
constexpr int32_t kEkaAmk = kEkaAmmatillinen + kAmmatillisia;
constexpr int32_t kAmkOpiskelijoita = 3;
constexpr int32_t kEkaValmistunut = kEkaAmk + kAmkOpiskelijoita;
constexpr int32_t kValmistuneita = 2;

}  // namespace fakedemotilastot

void InstallFakeDemoTilastot(TFakeRegistryServer& Server);

// 2048-bit RSA keys made ahead of time for the fake servers. Making one
// takes a tenth of a second or more and every fake server instance wants its
// own, which made key generation most of the tests' running time. Known to
// everyone who reads this file: never trust them outside tests.
#pragma once

#include <openssl/types.h>

namespace testsupport {

// The next key of a small fixed ring, as a new key object the caller frees:
// keys asked for one after another differ (eight in a row).
EVP_PKEY* NextRsaKey();

}  // namespace testsupport

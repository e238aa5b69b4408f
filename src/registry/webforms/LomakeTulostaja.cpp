/*
 * Tulosta answers false whatever mode, window or editor was set.
 */
#include "registry/webforms/LomakeTulostaja.h"

bool TLomakeTulostaja::Tulosta() { return false; }

// Fills the program-wide dependency container at start and frees it at the
// end; the main screen calls both.
#pragma once

class TDependencyInjectionUtils {
 public:
  // A new global container holding the request cache and the OpenID
  // connection; nothing else.
  static void HydrateGlobalContainer();
  // Frees the global container and what it holds; nothing without one.
  static void FreeGlobalContainer();
};

/*
 * Sets up the global container with one shared instance per service, and drops it again at the
 * end.
 */
#include "config/DepedencyInjectionSelkarClient.h"

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "config/OpenIdClient.h"

void TDependencyInjectionUtils::HydrateGlobalContainer() {
  // Must come first: Register throws when the thread has no container and no global one exists.
  SetGlobalDependencyContainer(std::make_unique<TDependencyInjectionContainer>());
  TDependencyInjection::Register(IHttpRequestCache::IID, std::make_shared<THttpRequestCache>());
  TDependencyInjection::Register(IOpenIdConnection::IID, std::make_shared<TOpenIdConnection>());
}

void TDependencyInjectionUtils::FreeGlobalContainer() {
  if (GlobalDependencyContainer()) SetGlobalDependencyContainer(nullptr);
}

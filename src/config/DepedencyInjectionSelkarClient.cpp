#include "config/DepedencyInjectionSelkarClient.h"

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"

void TDependencyInjectionUtils::HydrateGlobalContainer() {
  SetGlobalDependencyContainer(std::make_unique<TDependencyInjectionContainer>());
  TDependencyInjection::Register(IHttpRequestCache::IID, std::make_shared<THttpRequestCache>());
}

void TDependencyInjectionUtils::FreeGlobalContainer() {
  if (GlobalDependencyContainer()) SetGlobalDependencyContainer(nullptr);
}

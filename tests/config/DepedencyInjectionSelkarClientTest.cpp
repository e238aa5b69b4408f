#include "config/DepedencyInjectionSelkarClient.h"

#include <gtest/gtest.h>

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"

namespace {

TEST(DepedencyInjectionSelkarClientTest, HydrateAndFree) {
  TDependencyInjectionUtils::FreeGlobalContainer();  // nothing to free
  EXPECT_EQ(nullptr, GlobalDependencyContainer());

  TDependencyInjectionUtils::HydrateGlobalContainer();
  ASSERT_NE(nullptr, GlobalDependencyContainer());
  auto a = TDependencyInjection::ResolveAs<IHttpRequestCache>();
  auto b = TDependencyInjection::ResolveAs<IHttpRequestCache>();
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(nullptr, TDependencyInjection::Resolve(IID_IOpenIdTokenVerifier));
  EXPECT_NO_THROW(TDependencyInjection::Require<IHttpRequestCache>());
  std::weak_ptr<IHttpRequestCache> watch = a;
  a.reset();
  b.reset();
  EXPECT_FALSE(watch.expired());

  TDependencyInjectionUtils::FreeGlobalContainer();
  EXPECT_EQ(nullptr, GlobalDependencyContainer());
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(nullptr, TDependencyInjection::Resolve(IHttpRequestCache::IID));
}

}  // namespace

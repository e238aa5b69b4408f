#include "config/DepedencyInjectionSelkarClient.h"

#include <gtest/gtest.h>

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "config/OpenIdClient.h"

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
  auto c1 = TDependencyInjection::ResolveAs<IOpenIdConnection>();
  ASSERT_NE(nullptr, c1);
  EXPECT_NE(nullptr, std::dynamic_pointer_cast<TOpenIdConnection>(c1));
  EXPECT_EQ(c1, TDependencyInjection::ResolveAs<IOpenIdConnection>());
  std::weak_ptr<IHttpRequestCache> watch = a;
  std::weak_ptr<IOpenIdConnection> watchConnection = c1;
  a.reset();
  b.reset();
  c1.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_FALSE(watchConnection.expired());

  TDependencyInjectionUtils::FreeGlobalContainer();
  EXPECT_EQ(nullptr, GlobalDependencyContainer());
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(watchConnection.expired());
  EXPECT_EQ(nullptr, TDependencyInjection::Resolve(IHttpRequestCache::IID));
}

}  // namespace

// Call stacks of exceptions: taken where the exception was made, named by
// the functions of the program and its libraries, demangled.
#include "platform/StackTrace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Exceptions.h"

namespace pinotesti {

__attribute__((noinline)) void Heita(int Syvyys) {
  if (Syvyys > 0) {
    Heita(Syvyys - 1);
    asm volatile("");  // no tail call: each level keeps its frame
    return;
  }
  throw Exception(QStringLiteral("bad value"));
}

__attribute__((noinline)) std::shared_ptr<const TStackTrace> Ota() {
  auto t = CaptureStackTrace();
  asm volatile("");
  return t;
}

}  // namespace pinotesti

namespace {

TEST(StackTraceTest, AnExceptionKeepsTheStackWhereItWasMade) {
  std::shared_ptr<const TStackTrace> pino;
  try {
    pinotesti::Heita(2);
  } catch (const Exception& e) {
    // Its copies share it.
    const Exception kopio = e;
    EXPECT_EQ(kopio.StackTrace(), e.StackTrace());
    pino = e.StackTrace();
  }
  ASSERT_TRUE(pino);
  const QString teksti = StackTraceText(*pino);
  const QStringList rivit = teksti.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(rivit.size(), 4);
  // Innermost first: the function that raised, then its callers, named as
  // the source writes them, with the program's file; the constructor
  // that took the stack is not among them.
  EXPECT_TRUE(rivit[0].contains(QLatin1String("pinotesti::Heita(int)"))) << teksti.toStdString();
  EXPECT_EQ(rivit.filter(QStringLiteral("pinotesti::Heita(int)")).size(), 3) << teksti.toStdString();
  EXPECT_FALSE(teksti.contains(QLatin1String("Exception::Exception("))) << teksti.toStdString();
  EXPECT_FALSE(teksti.contains(QLatin1String("CaptureStackTrace"))) << teksti.toStdString();
  EXPECT_TRUE(rivit[0].contains(QLatin1String(" platform_tests "))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QLatin1String("StackTraceTest_AnExceptionKeepsTheStackWhereItWasMade_Test::TestBody()")))
      << teksti.toStdString();
  // Library frames by their libraries.
  EXPECT_TRUE(teksti.contains(QLatin1String("libgtest")) || teksti.contains(QLatin1String("libc.so")))
      << teksti.toStdString();
  // Each line: the address, then the module.
  for (const QString& r : rivit) EXPECT_TRUE(r.startsWith(QLatin1String("0x"))) << r.toStdString();
}

TEST(StackTraceTest, ANowStackAndAddressesOutsideEveryModule) {
  const auto nyt = pinotesti::Ota();
  ASSERT_TRUE(nyt);
  ASSERT_FALSE(nyt->Frames.empty());
  EXPECT_TRUE(StackTraceText(*nyt).split(QLatin1Char('\n'))[0].contains(QLatin1String("pinotesti::Ota()")));

  // An address no module holds: the address alone.
  TStackTrace vieras;
  vieras.Frames = {reinterpret_cast<void*>(0x10)};
  EXPECT_EQ(StackTraceText(vieras), QStringLiteral("0x0000000000000010\n"));
  EXPECT_EQ(StackTraceText(TStackTrace()), QString());
  // Every Exception keeps one, thrown or not.
  EXPECT_TRUE(Exception().StackTrace() != nullptr);
}

TEST(StackTraceTest, DemangledNames) {
  const struct {
    const char* Nimi;
    const char* Luettava;
  } tapaukset[] = {
      {"_ZN3foo3barEv", "foo::bar()"},
      {"_ZN12TIsoPaaruutu16LokalisoiTekstitEv", "TIsoPaaruutu::LokalisoiTekstit()"},
      {"_Z1fi", "f(int)"},
      {"main", "main"},
      {"_Znotmangled", "_Znotmangled"},
      {"", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(DemangledName(t.Nimi), QString::fromLatin1(t.Luettava));
  }
  EXPECT_EQ(DemangledName(nullptr), QString());
}

}  // namespace

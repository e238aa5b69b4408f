// Every command of every register window answers: the administrator of the
// running demo opens each register the main screen lists, picks its first
// card and invokes each enabled menu item with every question and dialog
// cancelled. An item must open a window, ask something, show a message,
// print, change the card, the list or the window, or be a toggle; one that
// does none of these, or only hands its window over unopened, is named.
#include <gtest/gtest.h>

#include <cstdio>

#include "mainscreen/KomentoKierros.h"

namespace {

using namespace komentokierros;

// The registers the main screen lists, as the administrator, walked in
// parts so that each part stays short on a loaded machine; part 0 also
// walks the main screen's own actions.
constexpr int kOsia = 6;

class KomentoKierrosOsaTest : public KomentoKierrosTest, public ::testing::WithParamInterface<int> {};

TEST_P(KomentoKierrosOsaTest, EveryRegisterWindowsCommandsAnswer) {
  TIsoPaaruutu& f = KirjauduPaakayttajana();
  ASSERT_GE(f.PaaruutuMode(), prOnlySelkar);
  TKomentoKierros kierros(&f, FServer);
  KayRekisterit(f, kierros, GetParam(), kOsia);
  if (GetParam() == 0) KayToiminnot(f, kierros);
  std::printf("%s", qPrintable(kierros.Raportti()));
  EXPECT_TRUE(kierros.Hiljaiset.isEmpty()) << "Commands that do nothing a user can see:\n"
                                           << kierros.Hiljaiset.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(KomentoKierros, KomentoKierrosOsaTest, ::testing::Range(0, kOsia));

TEST_F(KomentoKierrosVakriTest, EveryTimetablingWindowsCommandsAnswer) {
  AvaaDemoKoulu();
  if (HasFatalFailure()) return;
  TKomentoKierros kierros(FForm, FServer);
  KayVakri(kierros, 0, 1);
  std::printf("%s", qPrintable(kierros.Raportti()));
  EXPECT_TRUE(kierros.Hiljaiset.isEmpty()) << "Commands that do nothing a user can see:\n"
                                           << kierros.Hiljaiset.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The demo school's curriculum: a curriculum card ("Opsi" 1) over the demo
// courses and the students' study-record cards ("OppSuor", numbered as the
// students) with grades, one of them linking demonstration 1, one
// on-the-job period 1 and one recognition 1 (the cards of
// FakeRegistryOppLisa.h). Written with the fake's own encoders.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>

class TFakeCardStore;

namespace fakedemoopsi {

// Root course 1; under it the first course of each subject (3..12), and
// under each of those the subject's two further courses (n+10, n+20).
constexpr int32_t OpsiKortti = 1;
// The course whose curriculum override sets type 2.
constexpr int32_t OverrideKurssi = 5;

// One study record: choice year, grade card, date, study weeks, type and a
// link list (item 23 demonstrations, 24 on-the-job periods, 29
// recognitions) of one card; 0 leaves an item out.
QByteArray Suoritus(int32_t Vuosi, int32_t Arvosana, int Y, int M, int D, int32_t Opareita, int32_t Tyyppi,
                    int32_t Linkki = 0, int32_t Kohde = 0);

// A study record of the items given as stored (items below 32).
QByteArray SuoritusKohdat(const std::map<int32_t, QByteArray>& Kohdat);

}  // namespace fakedemoopsi

// Puts the cards into the store; the registers are the demo's.
void InstallFakeDemoOpsi(TFakeCardStore& Store);

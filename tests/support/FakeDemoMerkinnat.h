// The demo student's records on the study-record panel's last tabs, written
// with the fake's own encoders: lesson marks ("OppHenk.poi", a field per
// day and lesson or start time), exam grades ("oppkoearv" by exam occasion
// of "wkoetilaisuudet") and formative assessments ("oppformarv" by
// assessment occasion of "wformatiivinen", targets in
// "formatiivinenkohde"). All on student 1, over the demo's teachers,
// courses and grade books.
#pragma once

class TFakeCardStore;

void InstallFakeDemoMerkinnat(TFakeCardStore& Store);

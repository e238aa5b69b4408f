// Formative assessments as the registry stores them, written with the
// fake's own encoders: a field of an "oppformarv" card per assessment
// occasion ("wformatiivinen"), holding one record per assessment.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

class TFakeCardStore;

namespace fakedemoformarv {

// One assessment; empty items are left out.
struct TArvio {
  int Y = 0, M = 0, D = 0;
  int32_t Opettaja = 0;
  QByteArray Teksti;
  // Rows of decimal digits, one per target: the occasion's own targets,
  // then the further ones.
  std::vector<QByteArray> Arvio, OpeLis, Alku, Loppu, AlkuOpeLis, LoppuOpeLis;
};

// The record's bytes (append records for several assessments).
QByteArray Arviointi(const TArvio& A);
// A multi-row value: the row count, then each row with a 16-bit length.
QByteArray Rivit(const std::vector<QByteArray>& Rivit);
QByteArray Linkit(const std::vector<int32_t>& Kortit);

}  // namespace fakedemoformarv

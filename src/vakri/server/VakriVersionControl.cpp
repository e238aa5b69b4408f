/*
 * Decides whether one version can be seen from another and makes new version records, each with a
 * fresh id and the active mode.
 */
#include "vakri/server/VakriVersionControl.h"

#include <QUuid>

bool TVakriFileVersion::Visible(const TVakriFileVersion& V) const {
  // Identity is tested before the modes, so a version sees itself even when its mode is vmUnknown.
  if (Id == V.Id && Number == V.Number) return true;
  if (Mode == vmUnknown) return false;
  if (V.Mode != vmActive) return false;
  if (Mode == vmDraft && Id == V.Id) return false;
  return true;
}

QString TVakriFileVersionUtils::GenerateId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

TVakriFileVersion TVakriFileVersionUtils::GenerateNewVersion() {
  TVakriFileVersion v;
  v.Id = GenerateId();
  v.CreatedAt = Now();
  v.Mode = vmActive;
  return v;
}

TVakriFileVersionMode TVakriFileVersionUtils::GetVersionMode(int Value) {
  switch (Value) {
    case 1: return vmDraft;
    case 2: return vmActive;
    default: return vmUnknown;
  }
}

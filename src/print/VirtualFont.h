// Device-independent font description carried by every cell, grid and
// printout of the print engine.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Set.h"

// $00BBGGRR, as a TColor.
using TVirtualColor = int32_t;

enum TVirtualFontStyle { vfsBold, vfsItalic, vfsUnderline, vfsStrikeOut };
using TVirtualFontStyles = TSet<TVirtualFontStyle, 8>;

class TVirtualFont : public TPersistent {
 public:
  TVirtualFont() = default;

  int32_t Size() const { return FSize; }
  void SetSize(int32_t value) { FSize = value; }
  const QString& Name() const { return FName; }
  void SetName(const QString& value) { FName = value; }
  TVirtualFontStyles Style() const { return FStyle; }
  void SetStyle(TVirtualFontStyles value) { FStyle = value; }
  TVirtualColor Color() const { return FColor; }
  void SetColor(TVirtualColor value) { FColor = value; }

  // Name, size, style and colour of another TVirtualFont.
  void Assign(const TPersistent& source) override;
  // A copy owned by the caller.
  TVirtualFont* Clone() const;
  // Size, style, colour and name (case-sensitive) all equal.
  bool IsIdentical(const TVirtualFont* font2) const;

 private:
  int32_t FSize = 0;
  QString FName;
  TVirtualFontStyles FStyle;
  TVirtualColor FColor = 0;
};

/*
 * Copies and compares fonts by all four fields, so a clone is identical to its source; a source of
 * another type goes to the base class's Assign.
 */
#include "print/VirtualFont.h"

void TVirtualFont::Assign(const TPersistent& source) {
  if (const auto* f = dynamic_cast<const TVirtualFont*>(&source)) {
    FName = f->FName;
    FSize = f->FSize;
    FStyle = f->FStyle;
    FColor = f->FColor;
    return;
  }
  TPersistent::Assign(source);
}

TVirtualFont* TVirtualFont::Clone() const {
  auto* f = new TVirtualFont();
  f->Assign(*this);
  return f;
}

bool TVirtualFont::IsIdentical(const TVirtualFont* font2) const {
  return font2 && FSize == font2->FSize && FStyle == font2->FStyle && FColor == font2->FColor &&
         FName == font2->FName;
}

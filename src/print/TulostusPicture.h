// The JPEG picture of print grids: a ready picture object or the JPEG bytes
// in the image stream, decoded on first use.
#pragma once

#include "print/TulostusGrid.h"

class TTulostusPicture : public TTulostusImage {
 public:
  // Stretched to its rectangle unless the creator asks for its own ratio.
  TTulostusPicture();
  ~TTulostusPicture() override;

  // Width / height of the picture; 0 when there is no picture or it has no
  // height, which the page driver takes as "fill the rectangle".
  double AspectRatio() override;
  // Decodes the stream once when there is no picture object yet.
  void PrepareImage(TVirtualPrinter* vPrinter) override;
  // Hands the picture to the page driver's device.
  void Paint(TObject* tulostaja, const TRect& rect) override;
};

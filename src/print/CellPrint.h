// One text cell drawn on a canvas as the print engine lays it out on paper:
// measured and wrapped with the measuring printer at its resolution, drawn
// piece by piece at the converted positions; wrapped at spaces, hyphens and
// slashes, aligned, rotated, with a dotted leader, a too tall text either
// left to run past the cell or shortened with "...".
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Types.h"
#include "controls/TulostusAlign.h"

class TCanvas;
class TFont;
class TBitmap;

// Takes the next word off the front of Text into Sana; true when the word
// starts a new line (a CR LF before it, or it had to lose its leading
// spaces to fit Width). Breaks at CR, space, "-", "/" and "\" (never at a
// comma, unlike the pagination's splitter). Measures on Canvas.
bool SeuraavaSana(TCanvas* Canvas, QString& Text, QString& Sana, int Width);
// The same measured with the measuring printer (GlobalPrinter) in its
// current font; Width in printer units.
bool SeuraavaSana(QString& Text, QString& Sana, int Width);

// A cell's text laid out once: every piece with its canvas position, and
// what the layout was made from, so that a view repainting the same cell
// draws it again without measuring.
struct TCellPrintAsettelu {
  struct TPala {
    int X = 0, Y = 0;
    QString Teksti;
  };
  std::vector<TPala> Palat;
  TRect Leike;  // the clip of every piece
  int Kulma = 0;

  // The inputs.
  QString Teksti;
  const TCanvas* Canvas = nullptr;
  QString FonttiNimi;
  int FonttiKorkeus = 0, FonttiTyyli = 0, FonttiPpi = 0;
  TRect MaxRect, SoluRect;
  int Margin = 0, Zoom = 0, ThumbZoom = 0, Pisteviiva = 0;
  int HorizAlign = 0, VertAlign = 0;
  bool OnScreen = false, AllowSplitText = false;
  const void* Mittari = nullptr;
  int Resoluutio = 0, Naytto = 0;
};

class TCellPrint {
 public:
  TCellPrint();
  ~TCellPrint();

  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value) { FCanvas = Value; }
  const QString& Text() const { return FText; }
  void SetText(const QString& Value) { FText = Value; }
  TFont* Font() const { return FFont; }
  // Also the measuring printer's font from now on.
  void SetFont(TFont* Value);
  const TRect& MaxRect() const { return FMaxRect; }
  void SetMaxRect(const TRect& Value) { FMaxRect = Value; }
  int Zoom() const { return FZoom; }
  void SetZoom(int Value) { FZoom = Value; }
  const TRect& SoluRect() const { return FSoluRect; }
  void SetSoluRect(const TRect& Value) { FSoluRect = Value; }
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }
  THorizAlign HorizAlign() const { return FHorizAlign; }
  void SetHorizAlign(THorizAlign Value) { FHorizAlign = Value; }
  TVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TVertAlign Value) { FVertAlign = Value; }
  bool OnScreen() const { return FOnScreen; }
  void SetOnScreen(bool Value) { FOnScreen = Value; }
  uint16_t TextAngle() const { return FTextAngle; }
  void SetTextAngle(uint16_t Value) { FTextAngle = Value; }
  int ThumbZoom() const { return FThumbZoom; }
  void SetThumbZoom(int Value) { FThumbZoom = Value; }
  int Pisteviiva() const { return FPisteviiva; }
  void SetPisteviiva(int Value) { FPisteviiva = Value; }
  bool AllowSplitText() const { return FAllowSplitText; }
  void SetAllowSplitText(bool Value) { FAllowSplitText = Value; }

  // The number of lines the text wraps into; the text stays.
  int RowCount();
  // Draws the text into the cell and empties Text.
  void OutputText();
  // OutputText in two steps: the layout of Text (which stays), and drawing
  // a layout (emptying Text). Drawing again a layout that Sama still
  // accepts gives the pixels OutputText would.
  TCellPrintAsettelu Asettele();
  bool Sama(const TCellPrintAsettelu& Asettelu) const;
  void Piirra(const TCellPrintAsettelu& Asettelu);
  // Forgets the measuring printer's cached measures and the texts wrapped
  // so far.
  void Reset();

  // Canvas units to printer units and back (rounded, halves to even).
  int TulostinYksikoiksi(int Arvo) const;
  int KanvasYksikoiksi(int Arvo) const;

 private:
  QStringList Rivit(QString Teksti, int Alku, int Loppu);
  QString LyhennaTeksti(const QString& Teksti, int Leveys);
  void AsetaKulma();
  void Mittausfontti();
  int Leveys(const QString& Teksti);
  int RiviKorkeus();
  TCanvas* MittausKanvas();
  int Resoluutio() const;
  bool Suora() const;
  void Lahtotiedot(TCellPrintAsettelu& A) const;

  TCanvas* FCanvas = nullptr;
  QString FText;
  TFont* FFont = nullptr;
  TRect FMaxRect;
  int FZoom = 0;
  TRect FSoluRect;
  int FMargin = 0;
  THorizAlign FHorizAlign = haLeft;
  TVertAlign FVertAlign = vaTop;
  bool FOnScreen = false;
  uint16_t FTextAngle = 0;
  int FThumbZoom = 100;
  int FPisteviiva = 0;
  bool FAllowSplitText = false;
  // Texts wrapped before, by text, font and line room: a view that repaints
  // wraps each text once.
  QHash<QString, QStringList> FMuisti;
  std::unique_ptr<TBitmap> FMittausKuva;
};

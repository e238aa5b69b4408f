// The text panel beside the study-record tree: rows of a caption and a
// value, title rows, single and double lines, bold and greyed rows, with a
// vertical scroll bar when the rows do not fit. The timetabling windows
// have an info panel of the same class name; this one lives in its
// module's namespace.
#pragma once

#include <QString>
#include <vector>

#include "platform/Controls.h"

class TQuorScrollBar;

namespace InfoPanel {

enum TInfoRiviTyyppi { itText, itCap, itLine, itDLine };
enum TInfoPanelTextStyle { tsNone, tsDisabled, tsBold };

struct TInfoTyyppiText {
  TInfoRiviTyyppi Tyyppi = itText;
  QString Caption;
  QString Value;
  TInfoPanelTextStyle TextStyle = tsNone;
};
using TInfoTextLista = std::vector<TInfoTyyppiText>;

class TInfoPanel : public TCustomControl {
 public:
  explicit TInfoPanel(TComponent* AOwner = nullptr);
  ~TInfoPanel() override;

  // The row kind follows the value: "##" a title, "#LINE#" and "#DLINE#"
  // lines. Adding does not paint.
  void AddText(const QString& Cap, const QString& Value);
  void AddBoldText(const QString& Cap, const QString& Value);
  void AddDisabledText(const QString& Cap, const QString& Value);
  void AddTitle(const QString& Cap);
  void AddLine();
  void AddDoubleLine();
  // Removes the rows (and paints when shown), the scroll position kept
  // unless ResetScrollBar.
  void Clear(bool ResetScrollBar);
  // The column widths and the scroll bar for the rows and the size.
  void ReCount();

  int InfoLkm() const { return FInfoLkm; }
  const TInfoTyyppiText& Rivi(int I) const { return FInfoLista[static_cast<size_t>(I)]; }
  int CapWidth() const { return FCapWidth; }
  int ValWidth() const { return FValWidth; }
  int RowHeight() const { return FRowHeight; }
  TQuorScrollBar* VertHissi() const { return FVertHissi; }

 protected:
  void Paint() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void Click() override;

 private:
  void Lisaa(const QString& Cap, const QString& Value, TInfoPanelTextStyle Tyyli);
  int RivinKorkeus(const TInfoTyyppiText& R) const;
  bool Naytetaan() const;
  void HissiChange(TObject* Sender);

  int FInfoLkm = 0;
  TInfoTextLista FInfoLista;
  int FCapWidth = 0;
  int FValWidth = 0;
  int FCurrWidth = 0;
  TQuorScrollBar* FVertHissi = nullptr;
  int FRowHeight = -1;
};

}  // namespace InfoPanel

/*
 * Builds a small resizable window that shows a server answer as read-only text and closes with a
 * single button.
 */
#include "registry/rights/RemapYhteenveto.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/StdCtrls.h"

TRemapYhteenvetoForm::TRemapYhteenvetoForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetCaption(LocText(5351, QStringLiteral("Suoritusten yhdistäminen")));
  SetClientSize(ScaleByDpi(520), ScaleByDpi(360));

  Yhteenveto = new TMemo(this);
  Yhteenveto->SetName(QStringLiteral("Yhteenveto"));
  Yhteenveto->SetReadOnly(true);
  // Without wrapping each line of the answer stays one line on screen, so the memo needs both
  // scroll bars to reach long lines and long answers.
  Yhteenveto->SetWordWrap(false);
  Yhteenveto->SetScrollBars(ssBoth);
  Yhteenveto->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(504), ScaleByDpi(311));
  Yhteenveto->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  Yhteenveto->SetParent(this);

  Sulje = new TButton(this);
  Sulje->SetName(QStringLiteral("Sulje"));
  Sulje->SetCaption(LocText(10, QStringLiteral("Ok")));
  Sulje->SetBounds(ScaleByDpi(423), ScaleByDpi(327), ScaleByDpi(89), ScaleByDpi(25));
  Sulje->SetAnchors(TAnchors{akRight, akBottom});
  Sulje->SetModalResult(mrOk);
  // Being both the default and the cancel button, it closes the window on Enter and on Esc alike,
  // and both end with mrOk.
  Sulje->SetDefault(true);
  Sulje->SetCancel(true);
  Sulje->SetParent(this);
}

void TRemapYhteenvetoForm::SetData(const QByteArray& Data) { Yhteenveto->SetText(RawToStr(Data)); }

/*
 * Asks whether an import replaces the file found on the server or is added as a new one. The
 * caller sets the description and version first, because FormShow builds both question texts from
 * them. The two radio items in the menu switch between the texts and set the answer. After
 * ShowModal the caller reads TuoUutena, which counts only when the result is mrOk.
 */
#include "vakri/files/VakriTuoKantaFrm.h"

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"

TVakriTuoKantaForm::TVakriTuoKantaForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakriTuoKantaForm"));
  SetTag(7);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(380), ScaleByDpi(170));

  TuoKantaMenu = new TMainMenu(this);
  TuoKantaMenu->SetName(QStringLiteral("TuoKantaMenu"));
  mnuAsetukset = new TMenuItem(this);
  mnuAsetukset->SetName(QStringLiteral("mnuAsetukset"));
  TuoKantaMenu->Items()->Add(mnuAsetukset);
  // Builds one of the two choices. Both share group 1 and one click handler, which tells them
  // apart by its sender.
  auto valinta = [this](const QString& Nimi) {
    auto* m = new TMenuItem(this);
    m->SetName(Nimi);
    m->SetRadioItem(true);
    m->SetGroupIndex(1);
    m->OnClick = [this](TObject* s) { mnuTuoUutenaClick(s); };
    mnuAsetukset->Add(m);
    return m;
  };
  mnuKorvaa = valinta(QStringLiteral("mnuKorvaa"));
  mnuKorvaa->SetChecked(true);
  mnuTuoUutena = valinta(QStringLiteral("mnuTuoUutena"));
  SetMenu(TuoKantaMenu);

  Toiminnot = new TPanel(this);
  Toiminnot->SetName(QStringLiteral("Toiminnot"));
  Toiminnot->SetCaption(QString());
  Toiminnot->SetBevelOuter(bvNone);
  Toiminnot->SetHeight(ScaleByDpi(41));
  Toiminnot->SetParent(this);
  Toiminnot->SetAlign(alBottom);

  OKbtn = new TButton(this);
  OKbtn->SetName(QStringLiteral("OKbtn"));
  OKbtn->SetModalResult(mrOk);
  OKbtn->SetDefault(true);
  // The two buttons stand 4 units either side of the middle: unscaled, in a width of 380, OK
  // covers 106 to 186 and cancel 194 to 274.
  OKbtn->SetBounds(ClientWidth() / 2 - ScaleByDpi(84), ScaleByDpi(8), ScaleByDpi(80), ScaleByDpi(25));
  OKbtn->SetParent(Toiminnot);

  btnPeruuta = new TButton(this);
  btnPeruuta->SetName(QStringLiteral("btnPeruuta"));
  btnPeruuta->SetModalResult(mrCancel);
  btnPeruuta->SetCancel(true);
  btnPeruuta->SetBounds(ClientWidth() / 2 + ScaleByDpi(4), ScaleByDpi(8), ScaleByDpi(80), ScaleByDpi(25));
  btnPeruuta->SetParent(Toiminnot);

  InfoMemo = new TMemo(this);
  InfoMemo->SetName(QStringLiteral("InfoMemo"));
  InfoMemo->SetReadOnly(true);
  InfoMemo->SetBorderStyle(bsNone);
  InfoMemo->SetColor(clBtnFace);
  InfoMemo->SetAlignment(taCenter);
  InfoMemo->SetCursor(crArrow);
  InfoMemo->SetTabStop(false);
  InfoMemo->SetParent(this);
  // Aligned after the button panel, the memo fills what is left above it.
  InfoMemo->SetAlign(alClient);
  InfoMemo->OnEnter = [this](TObject* s) { InfoMemoEnter(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
}

TVakriTuoKantaForm::~TVakriTuoKantaForm() = default;

// The description "Syksy" with version number "3" gives "Syksy.3"; without a number the
// description stands alone.
QString TVakriTuoKantaForm::KantaKuvausVersio() const {
  if (FVersion.Number.isEmpty()) return FKantakuvaus;
  return FKantakuvaus + QLatin1Char('.') + FVersion.Number;
}

void TVakriTuoKantaForm::NaytaTeksti(const QString& Teksti) {
  InfoMemo->Lines()->Clear();
  InfoMemo->Lines()->Add(QString());
  InfoMemo->Lines()->Add(Teksti);
}

void TVakriTuoKantaForm::FormShow(TObject*) {
  const QString rivi = QStringLiteral("\r\n");
  OKbtn->SetCaption(LocText(70, QStringLiteral("Kyllä")));
  btnPeruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  // Both texts take five values by position, and the name is the second here but the fourth in the
  // next one. A translation has to keep its placeholders in that order.
  FInfoText[0] = Format(LocText(2742, QStringLiteral("Työjärjestys%s  \"%s\"%slöytyy jo palvelimelta.%s%sHaluatko "
                                                     "varmasti korvata sen?")),
                        {rivi, KantaKuvausVersio(), rivi, rivi, rivi});
  FInfoText[1] = Format(LocText(2741, QStringLiteral("Työjärjestys lisätään palvelimelle uutena tiedostona. "
                                                     "%s%sOlemassa olevaa työjärjestystä%s  \"%s\"%s ei korvata.")),
                        {rivi, rivi, rivi, KantaKuvausVersio(), rivi});
  NaytaTeksti(FInfoText[0]);
  SetCaption(LocText(2745, QStringLiteral("Kanta löytyi")));
  mnuTuoUutena->SetCaption(LocText(2744, QStringLiteral("Tuo työjärjestys uutena")));
  mnuKorvaa->SetCaption(LocText(2743, QStringLiteral("Korvaa olemassaoleva työjärjestys")));
  mnuAsetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  // Matches the replace text shown above and the item checked in the constructor.
  FTuoUutena = false;
}

void TVakriTuoKantaForm::mnuTuoUutenaClick(TObject* Sender) {
  // Any sender other than mnuKorvaa chooses the new file. The checks, the flag and the text are
  // set together, so the answer is the one on show.
  mnuKorvaa->SetChecked(Sender == mnuKorvaa);
  mnuTuoUutena->SetChecked(Sender != mnuKorvaa);
  FTuoUutena = mnuTuoUutena->Checked();
  NaytaTeksti(FInfoText[FTuoUutena ? 1 : 0]);
}

void TVakriTuoKantaForm::InfoMemoEnter(TObject*) {
  // The memo never keeps the focus.
  if (OKbtn->CanFocus()) OKbtn->SetFocus();
}

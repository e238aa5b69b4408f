/*
 * Builds the folder picker's window in code and runs it modally. The drive box steers the folder
 * list, the list writes its folder into the path box, and the text in that box is what OK checks
 * and the caller receives. A panel laid over the lower part of the window takes the name of a new
 * folder. TDirDialog makes a new form for each run, hands its settings in before showing it, and
 * takes the path back only after a confirmed close.
 */
#include "controls/DirDialog.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/Interaction.h"
#include "platform/SysInfo.h"

TDirDialogForm::TDirDialogForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSizeable);
  SetPosition(poDesigned);
  SetClientSize(ScaleByDpi(330), ScaleByDpi(330));
  Constraints().SetMinWidth(ScaleByDpi(280));
  Constraints().SetMinHeight(ScaleByDpi(240));
  // Taken after the client size is set, leaving a margin of 8 on either side: 314 of 330 before
  // scaling.
  const int leveys = ClientWidth() - ScaleByDpi(16);

  AsemaLbl = new TLabel(this);
  AsemaLbl->SetBounds(ScaleByDpi(8), ScaleByDpi(8), leveys, ScaleByDpi(15));
  AsemaLbl->SetParent(this);

  DriveBox = new TDriveComboBox(this);
  DriveBox->SetBounds(ScaleByDpi(8), ScaleByDpi(24), leveys, ScaleByDpi(21));
  DriveBox->SetAnchors(TAnchors{akLeft, akTop, akRight});
  DriveBox->SetParent(this);

  DirBox = new TDirectoryListBox(this);
  // Before scaling the list runs from 52 down to 242, just above the path label at 248. Being
  // anchored on all four sides, it takes up the height gained when the window grows.
  DirBox->SetBounds(ScaleByDpi(8), ScaleByDpi(52), leveys, ClientHeight() - ScaleByDpi(140));
  DirBox->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  DirBox->SetParent(this);

  PolkuLbl = new TLabel(this);
  PolkuLbl->SetBounds(ScaleByDpi(8), ClientHeight() - ScaleByDpi(82), leveys, ScaleByDpi(15));
  PolkuLbl->SetAnchors(TAnchors{akLeft, akBottom});
  PolkuLbl->SetParent(this);

  Polku = new TEdit(this);
  Polku->SetBounds(ScaleByDpi(8), ClientHeight() - ScaleByDpi(66), leveys, ScaleByDpi(21));
  Polku->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  Polku->SetParent(this);

  OkButton = new TButton(this);
  OkButton->SetBounds(ScaleByDpi(8), ClientHeight() - ScaleByDpi(33), ScaleByDpi(75), ScaleByDpi(25));
  OkButton->SetAnchors(TAnchors{akLeft, akBottom});
  OkButton->SetDefault(true);
  OkButton->SetParent(this);

  PeruutaButton = new TButton(this);
  PeruutaButton->SetBounds(ClientWidth() - ScaleByDpi(83), ClientHeight() - ScaleByDpi(33), ScaleByDpi(75),
                           ScaleByDpi(25));
  PeruutaButton->SetAnchors(TAnchors{akRight, akBottom});
  PeruutaButton->SetCancel(true);
  PeruutaButton->SetParent(this);

  UusiDir = new TButton(this);
  // The left edge is provisional; FormResize centres the button between its neighbours.
  UusiDir->SetBounds(0, OkButton->Top(), ScaleByDpi(120), ScaleByDpi(25));
  UusiDir->SetVisible(false);
  UusiDir->SetParent(this);

  // Lies over the path label and box while a new folder is named.
  UusiDirPanel = new TPanel(this);
  UusiDirPanel->SetBevelOuter(bvNone);
  // Reaches from the path label to the lower edge of the buttons, so the OK and cancel buttons are
  // covered too while a name is being entered.
  UusiDirPanel->SetBounds(0, PolkuLbl->Top(), ClientWidth(), OkButton->Top() + OkButton->Height() - PolkuLbl->Top());
  UusiDirPanel->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  UusiDirPanel->SetVisible(false);
  UusiDirPanel->SetParent(this);

  UusiDirCaption = new TLabel(this);
  UusiDirCaption->SetBounds(ScaleByDpi(8), 0, leveys, ScaleByDpi(15));
  // The form owns these controls but the panel is their parent, so they show and hide together
  // with it.
  UusiDirCaption->SetParent(UusiDirPanel);
  UusiDirNimi = new TEdit(this);
  UusiDirNimi->SetBounds(ScaleByDpi(8), ScaleByDpi(16), leveys, ScaleByDpi(21));
  UusiDirNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  UusiDirNimi->SetParent(UusiDirPanel);
  UusiOk = new TButton(this);
  UusiOk->SetBounds(ScaleByDpi(8), UusiDirPanel->Height() - ScaleByDpi(25), ScaleByDpi(100), ScaleByDpi(25));
  UusiOk->SetParent(UusiDirPanel);
  UusiCancel = new TButton(this);
  UusiCancel->SetBounds(UusiDirPanel->Width() - ScaleByDpi(83), UusiDirPanel->Height() - ScaleByDpi(25),
                        ScaleByDpi(75), ScaleByDpi(25));
  UusiCancel->SetAnchors(TAnchors{akTop, akRight});
  UusiCancel->SetParent(UusiDirPanel);

  // Handlers are attached once all the controls exist, as several of them use controls other than
  // the one that sends the event.
  DriveBox->OnChange = [this](TObject* s) { DriveBoxChange(s); };
  DirBox->OnChange = [this](TObject* s) { DirBoxClick(s); };
  DirBox->OnClick = [this](TObject* s) { DirBoxClick(s); };
  DirBox->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    DirBoxMouseUp(s, b, sh, x, y);
  };
  OkButton->OnClick = [this](TObject* s) { OkButtonClick(s); };
  PeruutaButton->OnClick = [this](TObject* s) { PeruutaButtonClick(s); };
  UusiDir->OnClick = [this](TObject* s) { UusiDirClick(s); };
  UusiOk->OnClick = [this](TObject* s) { UusiOkClick(s); };
  UusiCancel->OnClick = [this](TObject* s) { UusiCancelClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };

  // The drive box is set to the drive of the list's folder before the two are linked, so both
  // start from the same place.
  DriveBox->SetDrive(DriveOfPath(DirBox->Directory()));
  DriveBox->SetDirList(DirBox);
  FormResize(this);
}

void TDirDialogForm::SetSaveMode(bool Value) {
  FSaveMode = Value;
  UusiDir->SetVisible(Value);
}

QString TDirDialogForm::Path() const { return Polku->Text(); }

void TDirDialogForm::SetPath(const QString& Value) {
  DirBox->SetDirectory(Value);
  // Drive and path box are filled from what the list reports, not from Value, so the three agree
  // even if the list settles on another folder.
  DriveBox->SetDrive(DriveOfPath(DirBox->Directory()));
  Polku->SetText(DirBox->Directory());
}

void TDirDialogForm::FormShow(TObject*) {
  AsemaLbl->SetCaption(LocText(2901, QStringLiteral("Asema")));
  PeruutaButton->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  PolkuLbl->SetCaption(LocText(2900, QStringLiteral("Kohde")));
  OkButton->SetCaption(LocText(10, QStringLiteral("Ok")));
  UusiDir->SetCaption(LocText(2899, QStringLiteral("Uusi hakemisto")));
  UusiOk->SetCaption(LocText(2898, QStringLiteral("Luo hakemisto")));
  UusiDirCaption->SetCaption(LocText(2897, QStringLiteral("Uuden hakemiston nimi:")));
  // Reuses the other cancel button's text, so it must come after that caption is set.
  UusiCancel->SetCaption(PeruutaButton->Caption());
  // Showing the form replaces whatever the path box held with the list's current folder.
  Polku->SetText(DirBox->Directory());
}

void TDirDialogForm::FormResize(TObject*) {
  // A resize can arrive while the constructor is still creating the buttons.
  if (!UusiDir || !OkButton || !PeruutaButton) return;
  const int vasen = OkButton->Left() + OkButton->Width();
  const int vali = PeruutaButton->Left() - vasen;
  // At 330 wide and before scaling, OK ends at 83 and cancel starts at 247; the gap of 164 less
  // the button's 120 leaves 22 on either side, so the button starts at 105.
  UusiDir->SetBounds(vasen + (vali - UusiDir->Width()) / 2, OkButton->Top(), UusiDir->Width(), UusiDir->Height());
}

void TDirDialogForm::DriveBoxChange(TObject*) { DriveBox->SetDirList(DirBox); }

void TDirDialogForm::DirBoxClick(TObject*) { Polku->SetText(DirBox->Directory()); }

void TDirDialogForm::DirBoxMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // A single click opens the folder. The index is negative when nothing is selected.
  if (DirBox->ItemIndex() >= 0) DirBox->OpenCurrent();
}

void TDirDialogForm::OkButtonClick(TObject*) {
  // QFileInfo follows links.
  const QString polku = Polku->Text();
  // Text that does not name an existing folder leaves the window open without a message.
  if (polku.isEmpty() || !QFileInfo(polku).isDir()) return;
  // Execute reads this flag after the modal run; closing in any other way leaves it false.
  FOkClicked = true;
  Close();
}

void TDirDialogForm::PeruutaButtonClick(TObject*) { Close(); }

void TDirDialogForm::UusiDirClick(TObject*) {
  UusiDirPanel->SetVisible(true);
  UusiDirPanel->BringToFront();
  PolkuLbl->SetVisible(false);
  QString alku = DirBox->Directory();
  // The trailing separator lets the user type the new name directly behind the current folder,
  // turning "/home" into "/home/".
  if (!alku.endsWith(QDir::separator())) alku += QDir::separator();
  UusiDirNimi->SetText(alku);
  if (UusiDirNimi->CanFocus()) UusiDirNimi->SetFocus();
  // Set after focusing, with an empty selection, so that typing adds to the prefilled path instead
  // of replacing it.
  UusiDirNimi->SetSelStart(static_cast<int>(alku.size()));
  UusiDirNimi->SetSelLength(0);
}

void TDirDialogForm::UusiOkClick(TObject*) {
  // The panel closes before the name is checked, so an empty or failed name also returns to the
  // normal view.
  UusiDirPanel->SetVisible(false);
  PolkuLbl->SetVisible(true);
  const QString nimi = UusiDirNimi->Text().trimmed();
  if (nimi.isEmpty()) return;
  const QString polku = ForceFullPath(nimi, false);
  // Success is judged by whether the folder exists afterwards; if not, a beep is the only sign and
  // the path stays as it was.
  if (!QFileInfo(polku).isDir()) {
    Beep();
    return;
  }
  SetPath(polku);
}

void TDirDialogForm::UusiCancelClick(TObject*) {
  UusiDirPanel->SetVisible(false);
  PolkuLbl->SetVisible(true);
}

// ---------------------------------------------------------------------------

bool TDirDialog::Execute(TCustomForm* Caller) {
  // The folder list moves the process's current folder while browsing.
  const QString alkuKansio = QDir::currentPath();
  // Restores the folder on every way out, exceptions included. Being declared before the form it
  // is destroyed after it, so nothing the form does while closing down can move the folder again.
  struct TPalautus {
    QString Kansio;
    ~TPalautus() { QDir::setCurrent(Kansio); }
  } palautus{alkuKansio};

  auto lomake = std::make_unique<TDirDialogForm>(nullptr);
  DialogForm = lomake.get();
  // Declared after the form and so destroyed first: DialogForm is cleared before the form it
  // points to is deleted.
  struct TIrrota {
    TDirDialog* D;
    ~TIrrota() { D->DialogForm = nullptr; }
  } irrota{this};
  if (Caller) CenterForm(lomake.get(), Caller);
  if (!FPath.isEmpty()) {
    lomake->SetPath(FPath);
  } else if (const QString dokumentit = GetDocumentsFolder(); QFileInfo(dokumentit).isDir()) {
    // Without a folder of the caller's the user's documents, not whatever
    // folder the program was started in.
    lomake->SetPath(dokumentit);
  }
  lomake->SetCaption(FCaption);
  lomake->SetSaveMode(FSaveMode);
  lomake->ShowModal();
  // After a cancel FPath keeps its earlier value, which the next run starts from.
  if (!lomake->OkClicked()) return false;
  FPath = lomake->Path();
  return true;
}

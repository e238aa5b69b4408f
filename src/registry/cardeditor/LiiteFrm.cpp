/*
 * Runs the attachment window of one card: a grid of attachments with buttons to open, save, add
 * and delete them. The attachment client owns the list and the grid shows pointers to its items,
 * so the grid is emptied before items are deleted and filled again by Tayta afterwards. Setting
 * the card fetches the list; the database name has to be set as well, since each right is refused
 * while it is empty. Opening and saving both download through Lataa, and programs or scripts are
 * kept from being opened here. Button states are worked out again after each action.
 */
#include "registry/cardeditor/LiiteFrm.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/LiitteetCommon.h"
#include "registry/cardeditor/LiitteetUtils.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "session/selkarfileutil.h"

namespace {

// Gives nullptr both for a null object and for one of another type, so callers test the result
// before use.
TLiiteItem* LiiteOlio(TObject* Olio) { return dynamic_cast<TLiiteItem*>(Olio); }

// The day number of a date d.m.yyyy; 0 when empty or not a date.
int LiitePaivaNumero(const QString& Pvm) {
  // Sorting needs a number because text would put 10.1.2024 before 2.1.2024. The parts are
  // trimmed, so "1. 2. 2024" is read as well.
  const QStringList osat = Pvm.split(QLatin1Char('.'));
  if (osat.size() != 3) return 0;
  bool ok1 = false, ok2 = false, ok3 = false;
  const int d = osat[0].trimmed().toInt(&ok1);
  const int m = osat[1].trimmed().toInt(&ok2);
  const int y = osat[2].trimmed().toInt(&ok3);
  TDateTime t = 0;
  // Three valid numbers are not yet a date: 31.2.2024 passes the conversions but fails in
  // TryEncodeDate and gives 0.
  if (!(ok1 && ok2 && ok3) || !TryEncodeDate(y, m, d, t)) return 0;
  return static_cast<int>(t);
}

// Negative results are raised to 0, the value the time column shows as empty.
int LiiteMinuutit(const QString& Klo) { return std::max(0, TimeTextToMinutes(Klo, false)); }

// The width a column's header section needs to show its text whole: the
// text in the header's font, the section's margins and, on the sort column,
// the sort arrow.
int OtsikonLeveys(customgridctrl::TCustomGridCtrl* Grid, customgridctrl::TCustomSarake* Sarake) {
  THeaderControl* otsikot = Grid->Header();
  if (!otsikot) return 0;
  TBitmap mitta(1, 1);
  mitta.Canvas()->Font()->Assign(*otsikot->Font());
  // A caption 40 pixels wide needs 40 + 6 = 46, or 59 on the sort column.
  return mitta.Canvas()->TextWidth(Sarake->Caption()) + 2 * 3 + (Sarake == Grid->SortSarake() ? 13 : 0);
}

// The hourglass for one piece of work; the default cursor after it.
class TLiiteOdotus {
 public:
  // The cursor returns to the default when the scope ends, whatever it was before, so these
  // objects should not be nested. Callers close the scope before showing a message, or the
  // hourglass would stay over the box.
  TLiiteOdotus() { Screen->SetCursor(crHourGlass); }
  ~TLiiteOdotus() { Screen->SetCursor(crDefault); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Columns

TLiiteGridSarakePvm::TLiiteGridSarakePvm() { SetSortMuoto(customgridctrl::srtInteger); }

// An attachment without a readable date gets 0 and so sorts together with the other undated ones,
// before real dates in ascending order.
int TLiiteGridSarakePvm::IntValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? LiitePaivaNumero(i->Pvm()) : 0;
}

QString TLiiteGridSarakePvm::TextValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? i->Pvm() : QString();
}

TLiiteGridSarakeKlo::TLiiteGridSarakeKlo() { SetSortMuoto(customgridctrl::srtTime); }

int TLiiteGridSarakeKlo::IntValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? LiiteMinuutit(i->Klo()) : 0;
}

QString TLiiteGridSarakeKlo::TextValue(TObject* Olio) {
  const int m = IntValue(Olio);
  // Below one minute the cell stays empty, so a row with no time is not shown as midnight.
  return m < 1 ? QString() : MinutesToText(m, QString(FormatSettings().TimeSeparator), true);
}

QString TLiiteGridSarakeTied::TextValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? i->LocalFile() : QString();
}

QString TLiiteGridSarakeAllekirjoitus::TextValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? i->AllekirjoitusTila() : QString();
}

// Ticking is on at first, but SetKantaNimi sets the edit mode again by the user's rights. The
// fixed width of 90 is widened by FormResize if the header needs more.
TLiiteGridSarakeHoplo::TLiiteGridSarakeHoplo() {
  SetEditMode(customgridctrl::editCheck);
  SetSummaRiviMode(customgridctrl::srmRastiLkm);
  SetWidth(90);
  SetNoAutoSize(true);
}

int TLiiteGridSarakeHoplo::IntValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i && i->NakyyHoplossa() ? 1 : 0;
}

TLiiteGridSarakeKoko::TLiiteGridSarakeKoko() { SetSummaRiviMode(customgridctrl::srmYhteensa); }

int TLiiteGridSarakeKoko::IntValue(TObject* Olio) {
  const TLiiteItem* i = LiiteOlio(Olio);
  return i ? i->Koko() : 0;
}

// ---------------------------------------------------------------------------
// The window

TLiiteForm::TLiiteForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("LiiteForm"));
  SetClientWidth(ScaleByDpi(616));
  SetClientHeight(ScaleByDpi(275));
  // The right-hand buttons start 616 - 383 = 233 from the right edge, so at a width of 450 they
  // begin near 217, clear of the left pair, which ends at 80 + 75 = 155.
  Constraints().SetMinWidth(ScaleByDpi(450));
  Constraints().SetMinHeight(ScaleByDpi(250));
  SetPosition(poOwnerFormCenter);

  NappiPanel = new TPanel(this);
  NappiPanel->SetName(QStringLiteral("NappiPanel"));
  NappiPanel->SetCaption(QString());
  NappiPanel->SetBevelOuter(bvNone);
  NappiPanel->SetParent(this);
  NappiPanel->SetHeight(ScaleByDpi(38));
  NappiPanel->SetAlign(alBottom);

  const auto nappi = [this](const char* Nimi, int Left, bool Oikealla) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(NappiPanel);
    b->SetBounds(ScaleByDpi(Left), ScaleByDpi(7), ScaleByDpi(75), ScaleByDpi(25));
    // The open and save buttons stay at the left edge while the other three follow the right edge
    // as the window is resized.
    b->SetAnchors(Oikealla ? TAnchors{akRight, akBottom} : TAnchors{akLeft, akBottom});
    return b;
  };
  AvaaBtn = nappi("AvaaBtn", 3, false);
  TallennaBtn = nappi("TallennaBtn", 80, false);
  LisaaBtn = nappi("LisaaBtn", 383, true);
  PoistaBtn = nappi("PoistaBtn", 460, true);
  SuljeBtn = nappi("SuljeBtn", 537, true);
  AvaaBtn->OnClick = [this](TObject* S) { AvaaBtnClick(S); };
  // Saving shares the handler of opening; AvaaBtnClick tells them apart by Sender.
  TallennaBtn->OnClick = [this](TObject* S) { AvaaBtnClick(S); };
  LisaaBtn->OnClick = [this](TObject* S) { LisaaBtnClick(S); };
  PoistaBtn->OnClick = [this](TObject* S) { PoistaBtnClick(S); };
  SuljeBtn->OnClick = [this](TObject* S) { SuljeBtnClick(S); };
  // Esc works as the close button.
  SuljeBtn->SetCancel(true);
  // Comes last because it sets captions on the buttons made above.
  FormCreate();
}

TLiiteForm::~TLiiteForm() {
  // The grid must not paint rows that are about to go.
  if (FGrid) FGrid->Clear(0, false);
  delete FLiiteClient;
  FLiiteClient = nullptr;
}

void TLiiteForm::FormCreate() {
  FGrid = new customgridctrl::TCustomGridCtrl(this);
  FGrid->SetName(QStringLiteral("LiiteGrid"));
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);
  FGrid->SetMultiSelect(true);
  // The sizes' total and the count of ticked rows.
  FGrid->SetShowSummat(true);
  FGrid->SetOwnerForm(this);
  // A click can change the selection, on which the open, save and delete buttons depend.
  FGrid->OnClick = [this](TObject* S) { EnabloiOikeudet(S); };
  FGrid->OnDblClick = [this](TObject* S) { AvaaBtnClick(S); };
  FGrid->OnEdit = [this](TObject* S, TObject* O, customgridctrl::TCustomSarake* Sar, const QString& D, const QString& OD) {
    return HoploEdit(S, O, Sar, D, OD);
  };
  // Nro picks the translated caption and Oletus is its default text. The default is read as UTF-8
  // because of letters such as the ä in "Näkyy".
  const auto lisaa = [this](customgridctrl::TCustomSarake* s, int32_t Nro, const char* Oletus) {
    s->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    FGrid->AddSarake(s);
  };
  lisaa(new TLiiteGridSarakePvm(), 35, "Pvm");
  lisaa(new TLiiteGridSarakeKlo(), 135, "Klo");
  lisaa(new TLiiteGridSarakeTied(), 2602, "Tiedosto");
  lisaa(new TLiiteGridSarakeAllekirjoitus(), 11626, "Allekirjoituksen tila");
  // Kept in a field because SetKantaNimi changes its edit mode and HoploEdit recognises the column
  // by this pointer.
  FHoploSarake = new TLiiteGridSarakeHoplo();
  lisaa(FHoploSarake, 4419, "Näkyy Hoplossa");
  lisaa(new TLiiteGridSarakeKoko(), 61, "Koko");
  FLiiteClient = new TAttachmentClient();
  FOtsikko = LocText(4215, QStringLiteral("Liitteet"));
  SetCaption(FOtsikko);
  AvaaBtn->SetCaption(LocText(246, QStringLiteral("Avaa")));
  TallennaBtn->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  PoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  LisaaBtn->SetCaption(LocText(25, QStringLiteral("Lisää")));
  SuljeBtn->SetCaption(LocText(4, QStringLiteral("Sulje")));
}

// The client gets the name in lower case, while the rights check uses it as given. FKantaNimi must
// be stored before Oikeus is asked, as that reads it. Right 151 governs both ticking the
// visibility and adding files.
void TLiiteForm::SetKantaNimi(const QString& Value) {
  FKantaNimi = Value;
  FLiiteClient->SetKantaNimi(Value.toLower());
  FHoploSarake->SetEditMode(Oikeus(151) ? customgridctrl::editCheck : customgridctrl::editNone);
}

int32_t TLiiteForm::Kortti() const { return FLiiteClient->Kortti(); }

// Fetches the list even when the card number is unchanged, so setting the same card again works as
// a refresh.
void TLiiteForm::SetKortti(int32_t Value) {
  FLiiteClient->SetKortti(Value);
  Reload();
}

// Built from the stored base title, not the current caption, so a second call replaces the first
// suffix: "Liitteet - A" becomes "Liitteet - B".
void TLiiteForm::SetOtsikko(const QString& Value) { SetCaption(FOtsikko + QStringLiteral(" - ") + Value); }

// Refuses when there is no session, no rights object or no database name, so a missing piece
// disables actions instead of allowing them.
bool TLiiteForm::Oikeus(int32_t Nro) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && !FKantaNimi.isEmpty() && o->KannanOikeusSallittu(FKantaNimi, Nro);
}

void TLiiteForm::Reload() {
  FLiiteClient->HaeLiitteet();
  Tayta();
}

// Only redraws the client's list as it stands in memory; Reload is the one that fetches it first.
// Needed after each change to the list, since the grid holds the items' own pointers.
void TLiiteForm::Tayta() {
  FGrid->Clear(0, true);
  TLiiteLista* l = FLiiteClient->LiiteList();
  for (int i = 0; i < l->Count(); ++i) FGrid->AddOlio(l->Item(i), -1);
  FormResize();
}

void TLiiteForm::FormResize() {
  // Setting the window's size in the constructor can lead here before FormCreate has made the
  // grid.
  if (!FGrid) return;
  // Every column to its content, its header counted as content, then all
  // fitted to the window: an empty column (a list without signatures, or
  // no rows at all) would otherwise cut its header. The web-visibility
  // column keeps its own width unless its header needs more.
  const int n = FGrid->SarakeCount();
  // The cap is three average columns: 600 pixels and 6 columns give 100 * 3 = 300. One long file
  // name thus cannot take the whole window. The test of n avoids dividing by zero.
  const int raja = n > 0 ? FGrid->Width() / n * 3 : 0;
  for (int i = 0; i < n; ++i) {
    customgridctrl::TCustomSarake* s = FGrid->Sarake(i);
    FGrid->AutoSizeSarake(s, raja);
    int tarve = OtsikonLeveys(FGrid, s);
    // The cap holds for the header's need too, except in a column that keeps its own width: that
    // one gets all its header asks for.
    if (!s->NoAutoSize() && raja > 0) tarve = std::min(tarve, raja);
    if (s->Width() < tarve) {
      s->SetWidth(tarve);
      if (s->Otsikko()) s->Otsikko()->SetWidth(tarve);
    }
  }
  FGrid->OptimoiSarakeLeveys(-1);
  FGrid->PaintRivit();
}

void TLiiteForm::Resize() {
  TForm::Resize();
  FormResize();
}

void TLiiteForm::DoShow() {
  TForm::DoShow();
  EnabloiOikeudet(nullptr);
}

void TLiiteForm::EnabloiOikeudet(TObject*) {
  // A selected row is required as well as a non-empty list, since the handlers act on the
  // selection.
  const bool avattavissa = FLiiteClient->LiiteCount() > 0 && FGrid->SelectedOlio() != nullptr;
  AvaaBtn->SetEnabled(avattavissa);
  TallennaBtn->SetEnabled(avattavissa);
  // Without a record screen the window counts as editable, and the rights alone decide. Read-only
  // blocks adding and deleting but not opening or saving.
  const bool vainLuku = FRekRuutu && FRekRuutu->IsantaReadOnly();
  PoistaBtn->SetEnabled(!vainLuku && Oikeus(152) && avattavissa);
  LisaaBtn->SetEnabled(!vainLuku && Oikeus(151));
}

// ---------------------------------------------------------------------------
// Open and save

bool TLiiteForm::Lataa(const TLiiteItem* Item, const QString& Kohde) {
  TBinFile f;
  // The item's server name is relative to the documents folder, so the prefix is added here for
  // both opening and saving.
  f.SetFileName(QString::fromLatin1(kSelkarDocs) + Item->ServerFile());
  f.SetLocalName(Kohde);
  return f.CopyFromServer();
}

void TLiiteForm::LatausVirhe(const TLiiteItem* Item) {
  ShowMessageBox(Format(LocText(27204, QStringLiteral("Tiedostoa (%s) ei voitu avata.")), {Item->LocalFile()}) +
                     QStringLiteral("\n\n") + LocText(27205, QStringLiteral("Ole hyvä ja ota yhteyttä pääkäyttäjään.")),
                 LocText(6955, QStringLiteral("Virhe")), MB_OK | MB_ICONWARNING);
}

namespace {

int TuntematonTyyppi(unsigned Napit) {
  const QString teksti =
      LocText(2611, QStringLiteral("Käyttöjärjestelmä ei osaa avata kyseistä tiedostotyyppiä automaattisesti.")) +
      QStringLiteral("\n") +
      LocText(2610, QStringLiteral("Tallenna tiedosto paikalliseksi ja avaa haluamallasi ohjelmalla."));
  return ShowMessageBox(teksti, LocText(2609, QStringLiteral("Tuntematon tiedostotyyppi!")), Napit | MB_ICONWARNING);
}

}  // namespace

void TLiiteForm::TarjoaTallennus(TLiiteItem* Item) {
  // A program or script is never run from here: OK goes on to saving it.
  if (TuntematonTyyppi(MB_OKCANCEL) == IDOK) Tallenna(Item);
}

void TLiiteForm::Avaa(TLiiteItem* Item) {
  // First check, by name alone, made before anything is downloaded.
  if (LiiteOnOhjelma(Item->LocalFile())) {
    TarjoaTallennus(Item);
    return;
  }
  if (Item->ServerFile().isEmpty()) return;
  const QString kohde = UusiLiiteKopio(LiiteTunniste(Item->LocalFile()));
  // Without a local name there is nowhere to download to, so the opening ends here silently.
  if (kohde.isEmpty()) return;
  bool ok = false;
  {
    TLiiteOdotus odota;
    ok = Lataa(Item, kohde);
  }
  if (!ok) {
    // A failed transfer may leave a partial file behind, so the copy is removed before the
    // message.
    QFile::remove(kohde);
    LatausVirhe(Item);
    return;
  }
  // Second check, on the contents, because a program can carry a harmless file name. It needs the
  // downloaded copy, which is deleted on a match; if the user then chooses to save, Tallenna
  // downloads the file again.
  if (LiiteSisaltoOnOhjelma(kohde)) {
    QFile::remove(kohde);
    TarjoaTallennus(Item);
    return;
  }
  // Allowed only after both checks have passed, and before ShellOpen is asked to open this path.
  AllowShellOpenFile(kohde);
  if (!ShellOpen(kohde)) TuntematonTyyppi(MB_OK);
}

void TLiiteForm::Tallenna(TLiiteItem* Item) {
  // Used only to ask for the target name; Lataa makes its own object for the transfer.
  TBinFile dialogi;
  const QString tunniste = LiiteTunniste(Item->LocalFile());
  dialogi.SetLocalName(LiiteTiedostoOsa(Item->LocalFile()));
  // If the extension is ".pdf", the filter becomes ".pdf|*.pdf". Without an extension no filter is
  // set.
  if (!tunniste.isEmpty()) dialogi.SetFilter(tunniste + QStringLiteral("|*") + tunniste);
  if (!dialogi.PromptName() || dialogi.LocalName().isEmpty() || Item->ServerFile().isEmpty()) return;
  const QString kohde = dialogi.LocalName();
  bool ok = false;
  {
    TLiiteOdotus odota;
    ok = Lataa(Item, kohde);
  }
  if (!ok) {
    LatausVirhe(Item);
    return;
  }
  // A saved program or script stays as it is: nothing offers to run it.
  if (LiiteOnOhjelma(kohde) || LiiteSisaltoOnOhjelma(kohde)) return;
  // No association can be looked up before opening here (the desktop picks
  // the program when the file is opened), so a saved file is always offered.
  if (ShowMessageBox(kohde + QStringLiteral("\n\r") + LocText(2608, QStringLiteral("Avataanko tiedosto?")),
                     LocText(2607, QStringLiteral("Tiedosto tallennettu")), MB_YESNO) == IDYES) {
    AllowShellOpenFile(kohde);
    ShellOpen(kohde);
  }
}

void TLiiteForm::AvaaBtnClick(TObject* Sender) {
  if (FLiiteClient->LiiteCount() == 0 || !FGrid->SelectedOlio()) return;
  TSafeTList* valitut = FGrid->ValitutOliot();
  // With several rows selected only the last in the selection list is handled. If that list is
  // missing or empty, the grid's single selected row is used.
  TLiiteItem* item = LiiteOlio(valitut && valitut->Count() > 0 ? static_cast<TObject*>(valitut->Last())
                                                          : FGrid->SelectedOlio());
  if (!item) return;
  // A double click on the grid arrives with another Sender, so it opens.
  if (Sender == TallennaBtn)
    Tallenna(item);
  else
    Avaa(item);
  Screen->SetCursor(crDefault);
  EnabloiOikeudet(nullptr);
}

// ---------------------------------------------------------------------------
// Add, delete, close

void TLiiteForm::LisaaBtnClick(TObject*) {
  TFileRequest req;
  req.MultiSelect = true;
  req.FileMustExist = true;
  if (Interaction().File(req)) {
    QStringList tiedostot = req.Files;
    // Covers a reply that fills only the single name and leaves the list empty.
    if (tiedostot.isEmpty() && !req.FileName.isEmpty()) tiedostot << req.FileName;
    // Each file is sent on its own and a failure only shows a message: if the second of three
    // fails, the third is still tried.
    for (const QString& t : tiedostot) {
      QString tulos;
      {
        TLiiteOdotus odota;
        tulos = FLiiteClient->UploadAttachment(t);
      }
      if (tulos.isEmpty())
        ShowMessageBox(Format(LocText(2606, QStringLiteral("Tiedoston tallennus (%s) palvelimelle ei onnistunut!")), {t}),
                       LocText(2605, QStringLiteral("Virhe tallennuksessa!")), MB_OK | MB_ICONWARNING);
    }
    // Fetched once after the whole batch, so whatever did get through appears even if some files
    // failed.
    Reload();
  }
  EnabloiOikeudet(nullptr);
}

void TLiiteForm::PoistaBtnClick(TObject*) {
  if (!FGrid->SelectedOlio()) return;
  // No is the default button, so a stray Enter deletes nothing.
  if (ShowMessageBox(LocText(2604, QStringLiteral("Haluatko poistaa valitut tiedostot?")),
                     LocText(2603, QStringLiteral("Tiedoston poistaminen")), MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  // The grid's selection names rows that go now: take it first.
  std::vector<TLiiteItem*> valitut;
  TSafeTList* v = FGrid->ValitutOliot();
  for (int i = 0; v && i < v->Count(); ++i) valitut.push_back(LiiteOlio(static_cast<TObject*>(v->Items(i))));
  if (valitut.empty()) valitut.push_back(LiiteOlio(FGrid->SelectedOlio()));
  // The grid lets go of its rows before the client deletes the items they point to.
  FGrid->Clear(0, false);
  TLiiteLista* lista = FLiiteClient->LiiteList();
  for (TLiiteItem* i : valitut) {
    // The index is looked up anew for each item because deletions move the rest: with items 0 and
    // 2 chosen, the latter is at 1 once the first is gone. An item no longer in the list is passed
    // over.
    const int idx = lista->IndexOf(i);
    if (idx >= 0) FLiiteClient->DeleteAttachment(idx);
  }
  // The client's list is already up to date, so it is shown again without fetching.
  Tayta();
  EnabloiOikeudet(nullptr);
}

void TLiiteForm::SuljeBtnClick(TObject*) { Close(); }

// ---------------------------------------------------------------------------
// Web-service visibility

bool TLiiteForm::HoploEdit(TObject*, TObject* EditOlio, customgridctrl::TCustomSarake* Sarake, const QString& Data, const QString&) {
  TLiiteItem* item = LiiteOlio(EditOlio);
  // Other columns, and attachments without a card number of their own, have nothing to store here.
  // The result is true on every path, including a failed save.
  if (!item || Sarake != FHoploSarake || item->LiiteKortti() <= 0) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* liitteet = talk && talk->Tietokanta() ? talk->Tietokanta()->FindRekByName(QStringLiteral("liitteet")) : nullptr;
  if (!liitteet) return true;
  TMuutokset muutokset;
  muutokset.SetKanta(liitteet);
  muutokset.SetKortti(item->LiiteKortti());
  const bool nakyy = Data == QLatin1String("1");
  // A tick is stored as "1" and a cleared one as an empty value, not "0".
  muutokset.AddMuutos(5, nakyy ? QByteArray("1") : QByteArray(), QByteArray("IGNORE"));
  // The item follows the tick only when Save returns -1; after any other result it keeps its old
  // state, which the column's IntValue goes on reporting.
  if (muutokset.Save(false) == -1) item->SetNakyyHoplossa(nakyy);
  return true;
}

/*
 * Adds the export, reference-payment and account summary commands to the register window's menus
 * and runs them. The export items share one handler, which finds the export type from the clicked
 * item's position in the SiirtoKohteet table. Exports and payment files go through objects made by
 * two virtual methods, while the summary is fetched from the server as a ready grid and printed
 * here.
 */
#include "registry/register/LaskutusRekRuutu.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuTaytot.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "registry/invoicing/LaskuSiirto.h"
#include "registry/invoicing/ViiteMaksut.h"
#include "session/SkCliTalk.h"

namespace {

// The print grids of the account summary start this far in.
constexpr int LaskutusSummaReuna = 600;

// The printer's orientation while the scope lasts; put back at its end.
class TLaskutusSuunta {
 public:
  TLaskutusSuunta() {
    if (!GlobalPrinter) return;
    FEnnen = GlobalPrinter->GetOrientation();
    GlobalPrinter->SetOrientation(vpoPortrait);
  }
  // Runs on the early return from a rejected print window as well, so the portrait setting does
  // not outlast the command.
  ~TLaskutusSuunta() {
    if (GlobalPrinter) GlobalPrinter->SetOrientation(FEnnen);
  }
  // A copy would put the orientation back a second time, possibly over a later setting.
  TLaskutusSuunta(const TLaskutusSuunta&) = delete;
  TLaskutusSuunta& operator=(const TLaskutusSuunta&) = delete;

 private:
  TVirtualPrinterOrientation FEnnen = vpoPortrait;
};

}  // namespace

// A row's position links it to FSiirtoMenut, and its last number is the export type. The two
// differ: the second row has type 3, the third type 2. A new row also needs both array sizes
// raised, and Finvoice must stay at index 2 for FFinVoice.
const std::array<TLaskutusRekRuutu::TSiirtoKohde, 7>& TLaskutusRekRuutu::SiirtoKohteet() {
  static const std::array<TSiirtoKohde, 7> kohteet = {{
      {5256, "Tee Taloushallinto-siirto", 1},
      {5255, "Tee Reskontra-siirto", 3},
      {5254, "Tee Finvoice-siirto", 2},
      {5253, "Tee Kirjanpito-siirto", 4},
      {5386, "Tee Myyntireskontra-siirto", 5},
      {5272, "Tee Kuntatalous-siirto", 6},
      {5210, "Tee Perintä-siirto", 7},
  }};
  return kohteet;
}

TLaskutusRekRuutu::~TLaskutusRekRuutu() = default;

// Virtual, so a derived register can supply its own export object; the caller owns the result.
std::unique_ptr<TLaskuSiirto> TLaskutusRekRuutu::LuoLaskuSiirto() { return std::make_unique<TLaskuSiirto>(FForm); }

std::unique_ptr<TViiteMaksut> TLaskutusRekRuutu::LuoViiteMaksut() { return std::make_unique<TViiteMaksut>(); }

void TLaskutusRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  LuoSiirtoMenu();
  if (FSiirtoMenu) {
    UusiErotin(FSiirtoMenu);
    for (size_t i = 0; i < SiirtoKohteet().size(); ++i) {
      const TSiirtoKohde& k = SiirtoKohteet()[i];
      FSiirtoMenut[i] = UusiItem(FSiirtoMenu, k.TekstiNro, QString::fromUtf8(k.Oletus),
                                 [this](TObject* S) { LaskuSiirtoClick(S); });
    }
    FFinVoice = FSiirtoMenut[2];
    UusiErotin(FSiirtoMenu);
    FLueViitemaksutMenu = UusiItem(FSiirtoMenu, 5334, QStringLiteral("Lue viitemaksut"),
                                   [this](TObject* S) { LueViitemaksutClick(S); });
  }
  if (FForm->TulostusMenu)
    FYleislaskutusSummaMenu = UusiItem(FForm->TulostusMenu, 7347, QStringLiteral("Tiliyhteenveto"),
                                       [this](TObject* S) { YleislaskutusSummaClick(S); });
}

void TLaskutusRekRuutu::LaskuSiirtoClick(TObject* Sender) {
  // 0 means that no item matched, which works because no row of the table has type 0. A click on
  // the second item gives 3.
  int32_t tyyppi = 0;
  for (size_t i = 0; i < FSiirtoMenut.size(); ++i)
    if (Sender && Sender == FSiirtoMenut[i]) tyyppi = SiirtoKohteet()[i].Tyyppi;
  if (tyyppi == 0 || !FForm) return;
  std::unique_ptr<TLaskuSiirto> siirto = LuoLaskuSiirto();
  siirto->SetOwnerForm(FForm);
  siirto->TeeLaskut(FForm->ValitutString(), tyyppi);
}

void TLaskutusRekRuutu::LueViitemaksutClick(TObject*) {
  TFileRequest req;
  if (!Interaction().File(req) || req.FileName.isEmpty() || !FileExists(req.FileName)) return;
  std::unique_ptr<TViiteMaksut> maksut = LuoViiteMaksut();
  maksut->SetLaskutusKanta(FKanta);
  maksut->Lue(req.FileName);
  // The numbers Save returns drive the rest. Cards 12 and 15 are fetched as "12,15" and shown in
  // the name list, and the message reports 2. With none, the list is left alone and the message
  // says 0.
  const TIntegerArray kortit = maksut->Save();
  if (!kortit.empty() && FForm) {
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      TPikaHakuOsumat rivit;
      // The rows come from the customers' register also in the maker's own.
      talk->HaeNumRivi(QStringLiteral("Laskutus"), JoinIntArray(kortit, QStringLiteral(",")), QString(), rivit, false);
      TaytaNumListBox(rivit, FForm->NimiListaBox, false);
      FForm->UpdateLkm();
    }
  }
  ShowMessageBox(Format(LocText(5333, QStringLiteral("Luettu %d maksua.")), {static_cast<int>(kortit.size())}),
                 LocText(5332, QStringLiteral("Tiedosto luettu")), MB_OK);
}

// The summary is fetched before a window opens, so an empty reply ends the command with nothing
// shown.
void TLaskutusRekRuutu::YleislaskutusSummaClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FForm) return;
  const QByteArray vastaus = talk->HaeLaskutusSumma(FForm->ValitutString());
  if (vastaus.isEmpty()) return;
  // The order of these locals matters. They are destroyed in reverse, so the printout goes first,
  // then the orientation is put back, and the grid that ParseSrvGrid got a pointer to goes last.
  TServerGrid grid;
  TLaskutusSuunta suunta;
  auto tuloste = std::make_unique<TTulostusTauluSelkar>(FForm);
  tuloste->SetKanta(FKanta);
  tuloste->SetTilasto(true);
  tuloste->SetTulosteNimi(LocText(7347, QStringLiteral("Tiliyhteenveto")));
  tuloste->ShowForm();
  if (tuloste->TulostusKohde() == Hylkaa) return;
  TCursorScope odota;
  try {
    grid.SetDataString(vastaus);
    tuloste->ParseSrvGrid(&grid, 0, false);
    // Done after parsing, on the grids the reply produced. Moving the left edge to 600 and taking
    // 600 off the width keeps the right edge of a grid that began at 0: a width of 2000 becomes
    // 1400.
    for (TTulostusGrid* g : {tuloste->HeaderGrid(), tuloste->MainGrid(), tuloste->FooterGrid()}) {
      if (!g) continue;
      g->SetLeft(LaskutusSummaReuna);
      g->SetWidth(g->Width() - LaskutusSummaReuna);
    }
    tuloste->Print();
  } catch (const Exception& e) {
    ShowMessage(e.ClassName() + QLatin1Char(' ') + e.Message());
  }
}

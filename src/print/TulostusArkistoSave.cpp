/*
 * Turns an open preview into stored archive texts by printing its pages through the driver in
 * archive mode and writing a command line for what each paint event would have drawn. Tallenna
 * hooks the driver's grid and cell events. The grid handler notices page changes, opens cards and
 * writes the slice, and the cell handler then writes only what differs from the last written cell.
 * The lines gather in FSaveBuf until the next card begins or the run ends, when Save stores them.
 * At the end stands the adapter that hangs the save commands on the preview's menu.
 */
#include "print/TulostusArkistoSave.h"

#include <QStringList>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusTauluSelkar.h"
#include "platform/Menus.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "session/muutos.h"

namespace {

// A font in this colour, like one in colour 0, gets no "cF" line.
constexpr TVirtualColor TulArkWindowText = static_cast<TVirtualColor>(0xFF000008u);

// A cell margin in screen pixels at 96 dpi, as the viewer takes it.
double MarginPikseleina(int Margin) { return Margin * 96.0 / 2540.0; }

// A plain font gives an empty string, so a change back to plain is still recorded, as a bare "S"
// line.
QString Tyyli(const TVirtualFont* Font) {
  QString s;
  if (Font->Style().Contains(vfsBold)) s += QLatin1Char('B');
  if (Font->Style().Contains(vfsItalic)) s += QLatin1Char('I');
  if (Font->Style().Contains(vfsUnderline)) s += QLatin1Char('U');
  return s;
}

// The horizontal letter comes first: centred at the bottom is "CB". The result is never empty, so
// it differs from the empty FNykAlign that Nollaa leaves, and the first cell written for a card
// gets its "A" line.
QString Tasaus(const TTulostusCell* Cell) {
  QString a;
  switch (Cell->HorizAlign()) {
    case haCenter: a = QStringLiteral("C"); break;
    case haRight: a = QStringLiteral("R"); break;
    default: a = QStringLiteral("L"); break;
  }
  switch (Cell->VertAlign()) {
    case vaCenter: a += QLatin1Char('C'); break;
    case vaBottom: a += QLatin1Char('B'); break;
    default: a += QLatin1Char('T'); break;
  }
  return a;
}

// The pieces of a collected text, each starting with its "C" line.
QStringList KorttiPalat(const QString& Teksti) {
  QStringList palat;
  QString nyk;
  for (const QString& rivi : Teksti.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // The test is case-sensitive, so the colour lines "cB" and "cF" do not split a card, and a
    // cell text beginning with C is behind its "T". "C5", "N", "C7" gives two pieces, the first
    // holding "C5" and "N".
    if (rivi.startsWith(QLatin1Char('C')) && !nyk.isEmpty()) {
      palat << nyk;
      nyk.clear();
    }
    nyk += rivi + QLatin1Char('\n');
  }
  if (!nyk.isEmpty()) palat << nyk;
  return palat;
}

// In "C12" followed by a line feed, lf is 3 and mid(1, 2) gives "12". Without a line feed the
// length -1 takes the rest of the text.
int PalanKortti(const QString& Pala) {
  const qsizetype lf = Pala.indexOf(QLatin1Char('\n'));
  return Pala.mid(1, lf < 0 ? -1 : lf - 1).toInt();
}

}  // namespace

QString TulArkistoTeksti(const QString& Teksti) {
  if (!Teksti.contains(QLatin1Char('\r')) && !Teksti.contains(QLatin1Char('\n'))) return Teksti;
  static const QString rivinvaihto = QStringLiteral("#13#10");
  QString s;
  s.reserve(Teksti.size() + 16);
  for (qsizetype i = 0; i < Teksti.size(); ++i) {
    const QChar c = Teksti.at(i);
    if (c == QLatin1Char('\r')) {
      s += rivinvaihto;
      // The line feed of a CR LF pair is skipped here, so the pair gives one "#13#10" and not two.
      if (i + 1 < Teksti.size() && Teksti.at(i + 1) == QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('\n')) {
      s += rivinvaihto;
    } else {
      s += c;
    }
  }
  return s;
}

TTulostusArkistoTallentaja::TTulostusArkistoTallentaja()
    : FNykFont(std::make_unique<TVirtualFont>()), FSaveBuf(std::make_unique<TSafeStringListLFBuffer>()) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full types.
TTulostusArkistoTallentaja::~TTulostusArkistoTallentaja() = default;

// Clears the earlier choice first, so every early return leaves either a found archive or none.
// The common archive wins over the register's own.
void TTulostusArkistoTallentaja::SetKanta(TKanta* R) {
  FKanta = nullptr;
  FNewTulArkMode = false;
  FOwnerKantaNimi = R ? R->Nimi() : QString();
  TClientKannat* lista = R && R->Lista() ? R->Lista() : ClientKannat();
  if (!lista) return;
  if (TKanta* k = lista->FindRekByName(QStringLiteral("TulArkisto"))) {
    FKanta = k;
    return;
  }
  if (!R) return;
  const QString nimi = R->Nimi() + QStringLiteral(".tulark");
  try {
    FKanta = lista->CreateRek(nimi, nimi, 1000);
  } catch (const Exception& e) {
    // Without an archive nothing can be saved; the save says so.
    TLog::Warning(QStringLiteral("TTulostusArkistoTallentaja.SetKanta"), e.Message());
    FKanta = nullptr;
  }
  // The mode also decides the record layout in Save, so it is set only when the register's own
  // archive was really obtained.
  FNewTulArkMode = FKanta != nullptr;
}

void TTulostusArkistoTallentaja::Lisaa(const QString& Rivi) { FSaveBuf->Add(Rivi); }

// Brings the remembered values to the state in which a card's text begins, so that each text can
// be read without the one before it. The zeros are implied start values: a cell whose X is 0
// writes no "X" line until X has been something else. FNykFont needs no reset, as FNoFont forces
// all font lines out.
void TTulostusArkistoTallentaja::Nollaa() {
  FNoFont = true;
  FNykAlign.clear();
  FNykHMargin = 0;
  FNykVMargin = 0;
  FNykMaxLev = 0;
  FNykHeight = 0;
  FNykWidth = 0;
  FNykX = 0;
  FNykY = 0;
  FNykBorder = 0;
  FNykPisteet = 0;
  FNykVert = false;
  FThumbSivuNro = 0;
  FThumbPlusX = 0;
  FSivuLkm = 0;
}

int TTulostusArkistoTallentaja::Tallenna() {
  if (!FTulostaja) return 0;
  TTulostaja* t = FTulostaja;
  FNykKortti = -2;
  FTallennettu = 0;
  // Lines left by a run that was broken off by an exception must not get into this one.
  FSaveBuf->Clear();
  t->OnPaintCell = [this](TObject* s) { TallennaSolu(s); };
  t->OnPaintGrid = [this](TObject* s) { TallennaGrid(s); };
  t->SetTulostusMode(tmArchive);
  t->SetZoom(100);
  FNykSivu = nullptr;
  FNykGrid = nullptr;
  // Restores the driver also when a page or a save raises, since the handlers point to this
  // object. The zoom is not restored here; TallennaKaikki does that for itself.
  struct TPalauta {
    TTulostaja* T;
    ~TPalauta() {
      T->OnPaintCell = nullptr;
      T->OnPaintGrid = nullptr;
      T->SetTulostusMode(tmScreen);
    }
  } palauta{t};
  const int lkm = t->PageCount();
  for (int i = 1; i <= lkm; ++i) t->PrintPage(i);
  // A card is otherwise stored only when the next one begins. With pages of cards 5, 5 and 7, card
  // 5 is stored at the third page and card 7 here.
  Save();
  return FTallennettu;
}

void TTulostusArkistoTallentaja::AloitaSivu(TTulostusSivu* Sivu) {
  // A TallennettavaKortti of 0 means all cards. A skipped page returns before FNykSivu is set, so
  // each of its grids comes here again and is skipped again.
  FSkipKortti = FTallennettavaKortti != 0 && FTallennettavaKortti != Sivu->TunnistusIdx;
  if (FSkipKortti) return;
  if (Sivu->TunnistusIdx == FNykKortti) {
    ++FThumbSivuNro;
    // Several pages can share a sheet. With ThumbXCount 3 the pages of a card get the numbers 0, 1
    // and 2, and the fourth reaches 3, which starts a new sheet at 0.
    FUusiSivu = FTulostaja->ThumbXCount() <= 1 || FThumbSivuNro >= FTulostaja->ThumbXCount();
    if (FUusiSivu) {
      FThumbPlusX = 0;
      FThumbSivuNro = 0;
      Lisaa(Sivu->JatkoIdx > 0 ? QStringLiteral("NJ") : QStringLiteral("N"));
    }
  } else {
    // The previous card must be stored before the new "C" line goes into the buffer. The card's
    // first page gets no "N", as "C" already begins it. A card that returns after another one gets
    // a new record.
    Save();
    Lisaa(QStringLiteral("C") + QString::number(Sivu->TunnistusIdx));
    FNykKortti = Sivu->TunnistusIdx;
    Nollaa();
    FUusiSivu = true;
  }
  FNykSivu = Sivu;
  if (GlobalPrinter && GlobalPrinter->Orientation() == vpoLandscape) Lisaa(QStringLiteral("L"));
  ++FSivuLkm;
}

void TTulostusArkistoTallentaja::TallennaGrid(TObject*) {
  TTulostusSivu* sivu = FTulostaja->CurrentPage();
  TSivutusGrid* slice = FTulostaja->CurrentGrid();
  if (!sivu || !slice) return;
  const int across = FTulostaja->ThumbXCount();
  // The page change is noticed from its first painted grid, so a page on which no grid is painted
  // leaves no trace in the text.
  if (sivu != FNykSivu) {
    AloitaSivu(sivu);
    if (!FSkipKortti && !FUusiSivu && across > 1) {
      TVirtualPrinter* vp = FTulostaja->VPrinter();
      const int leveys = vp->Orientation() == vpoLandscape ? vp->PageHeightmm() : vp->PageWidthmm();
      // The division is done first, in whole numbers: width 210, two across and page number 1 give
      // 105.
      FThumbPlusX = leveys / across * FThumbSivuNro;
    }
  }
  if (FSkipKortti) return;
  // Stays null until the slice is accepted at the end, and TallennaSolu ignores cells while it is
  // null. Cells of a slice left out below are thus not written under the previous slice's "w"
  // line.
  FNykGrid = nullptr;
  TTulostusGrid* g = slice->Grid;
  const bool kuvia = g && g->Images()->Count() > 0;
  if (dynamic_cast<TJatkoGrid*>(slice) || !(kuvia || !slice->Empty())) return;
  int left = slice->Left;
  int width = slice->Width;
  // The shift goes only into the "w" line. The slice itself is not changed, so the X that
  // TallennaSolu counts from its Left does not contain it.
  const bool siirto = FThumbSivuNro > 0;
  if (siirto) {
    left = slice->Left + FThumbPlusX;
    width = slice->Width + left / across;
  }
  // Height comes before width in this line.
  Lisaa(QStringLiteral("w%1,%2,%3,%4,%5,%6")
            .arg(sivu->SivuNro)
            .arg(slice->Top)
            .arg(left)
            .arg(slice->Height)
            .arg(width)
            .arg(sivu->XOffset));
  if (g) {
    int juokseva = left;
    const bool reuna = g->IsHeader() || g->IsFooter();
    for (int i = 0; i < g->Images()->Count(); ++i) {
      TTulostusImage* img = g->ImageItem(i);
      const QString nimi = img->TulArkistoImageName();
      if (nimi.isEmpty()) continue;
      int l = img->Left;
      if (siirto) {
        if (reuna) {
          // In a header or footer each image's place is counted from the one before. With left
          // 1150, two across and image lefts 10 and 20, the first gets 1150 / 3 + 10 = 393 and the
          // second 393 / 3 + 20 = 151.
          l = juokseva / (across + 1) + img->Left;
          juokseva = l;
        } else {
          l = img->Left + FTulostaja->TulostusRect().Left;
        }
      }
      // Unlike the "w" line, this one gives the edges: left, top, right and bottom.
      Lisaa(QStringLiteral("J\"%1\",%2,%3,%4,%5")
                .arg(nimi)
                .arg(l)
                .arg(img->Top)
                .arg(l + img->Width)
                .arg(img->Top + img->Height));
    }
  }
  FNykGrid = slice;
}

// Writes only the font properties that changed since the last written cell, or all three when the
// card has no font yet. The colour is not handled here but cell by cell in TallennaSolu.
void TTulostusArkistoTallentaja::TallennaFontti(const TVirtualFont* Font) {
  if (FNoFont || Font->Style() != FNykFont->Style()) Lisaa(QStringLiteral("S") + Tyyli(Font));
  if (FNoFont || Font->Size() != FNykFont->Size()) Lisaa(QStringLiteral("Z") + QString::number(Font->Size()));
  if (FNoFont || Font->Name() != FNykFont->Name()) Lisaa(QStringLiteral("F") + Font->Name());
  FNykFont->Assign(*Font);
  FNoFont = false;
}

void TTulostusArkistoTallentaja::TallennaSolu(TObject*) {
  if (FSkipKortti || !FNykGrid) return;
  TTulostusCell* c = FTulostaja->CurrentCell();
  if (!c) return;
  const TVirtualColor tausta = c->BackColor();
  // A cell with nothing to show is passed over without touching the remembered values, so
  // differences are counted from the last written cell, not the last painted one.
  if (c->Text().isEmpty() && c->Pisteviiva() == 0 && c->BorderBits() == 0 && tausta == 0) return;

  QString teksti = c->Text();
  if (teksti.contains(QStringLiteral("###")) && FNykSivu) {
    // Replaced in the copy only; the cell keeps its placeholders for later drawing.
    teksti.replace(QStringLiteral("###PageNum###"), QString::number(FNykSivu->KetjuSivuNro()));
    teksti.replace(QStringLiteral("###PageCount###"), QString::number(FNykSivu->KetjuSivuLkm()));
  }
  // "T" opens the cell and its properties follow, so it is written even when the text is empty and
  // the cell has only a border or a background.
  Lisaa(QStringLiteral("T") + TulArkistoTeksti(teksti));
  TallennaFontti(c->Font());

  TTulostusGrid* g = FNykGrid->Grid;
  if (g) {
    const double hm = MarginPikseleina(g->HorizMargin());
    // Exact comparison of doubles works here, because the same whole-number margin always gives
    // the same result: 254 gives 9.6 each time.
    if (hm != FNykHMargin) {
      Lisaa(QStringLiteral("GH") + FloatToStr(hm));
      FNykHMargin = hm;
    }
    const double vm = MarginPikseleina(g->VertMargin());
    if (vm != FNykVMargin) {
      Lisaa(QStringLiteral("GV") + FloatToStr(vm));
      FNykVMargin = vm;
    }
  }
  const TRect& r = FTulostaja->SoluRect();
  // Writes a number only when it differs from the remembered one, then remembers it. Heights 20,
  // 20 and 25 after a reset give "H20", nothing and "H25".
  const auto luku = [this](const char* Komento, int Arvo, int& Nyk) {
    if (Arvo == Nyk) return;
    Lisaa(QString::fromLatin1(Komento) + QString::number(Arvo));
    Nyk = Arvo;
  };
  luku("M", c->WidthColspanText(), FNykMaxLev);
  luku("H", r.Bottom - r.Top, FNykHeight);
  luku("W", r.Right - r.Left, FNykWidth);
  luku("X", r.Left - FNykGrid->Left, FNykX);
  luku("Y", r.Top - FNykGrid->Top, FNykY);
  const QString a = Tasaus(c);
  if (a != FNykAlign) {
    Lisaa(QStringLiteral("A") + a);
    FNykAlign = a;
  }
  // The colours are not remembered from cell to cell: each cell with a colour of its own repeats
  // the line. White gets no line here, though a white background is enough to get an otherwise
  // empty cell written.
  if (tausta != 0 && tausta != 0xFFFFFF) Lisaa(QStringLiteral("cB") + ColorToString(static_cast<TColor>(tausta)));
  const TVirtualColor vari = c->Font()->Color();
  if (vari != 0 && vari != TulArkWindowText) Lisaa(QStringLiteral("cF") + ColorToString(static_cast<TColor>(vari)));
  luku("B", c->BorderBits(), FNykBorder);
  luku("P", c->Pisteviiva(), FNykPisteet);
  if (c->Vertical() != FNykVert) {
    Lisaa(c->Vertical() ? QStringLiteral("V1") : QStringLiteral("V0"));
    FNykVert = c->Vertical();
  }
}

void TTulostusArkistoTallentaja::Save() {
  if (FSaveBuf->Count() == 0) return;
  const QString teksti = FSaveBuf->TextBuffer();
  // Emptied before the storing, so a refused save does not leave lines to be stored again.
  FSaveBuf->Clear();
  // Without an archive the text is dropped and FTallennettu stays as it was, which is how Tallenna
  // comes to return 0.
  if (!FKanta) return;

  const TDateTime nyt = Now();
  const QByteArray pvm = DateToPvmRaw(nyt);
  const QString klo = FormatDateTime(QStringLiteral("hh:nn"), nyt);
  const QStringList palat = KorttiPalat(teksti);
  TMuutokset m;
  m.SetKanta(FKanta);
  for (const QString& pala : palat) {
    const int kortti = PalanKortti(pala);
    if (!FNewTulArkMode) {
      // The common archive serves many registers, so the source card's number and its register's
      // name go into fields of their own.
      m.SetKortti(-1);
      m.AddNewMuutosText(2, FTulNimi);
      m.AddNewMuutos(3, QByteArray::number(kortti), MuutosIgnore);
      m.AddNewMuutosText(4, FOwnerKantaNimi);
      m.AddNewMuutos(10, pvm, MuutosIgnore);
      m.AddNewMuutosText(11, klo);
      // The text keeps its last line feed, as in the per-register record.
      m.AddNewMuutos(20, StrToRaw(pala), MuutosIgnore);
    } else {
      // In the register's own archive the record goes to the card with the source card's number,
      // in its first empty field. With fields 1 and 2 filled it is field 3; when the card cannot
      // be read it is field 1.
      int kentta = 1;
      auto k = FKanta->RekKorttiCreate();
      if (k->Read(kortti))
        while (!k->Get(kentta).isEmpty()) ++kentta;
      // One field holds the whole record, so the order of the parts is stored data and must stay
      // the same.
      const QByteArray arvo = PackText16(FTulNimi) + PackLen16(pvm) + PackLen16(StrToRaw(klo)) + PackText32(pala) +
                              SmallIntToRaw(FTulRyhma);
      m.SetKortti(kortti);
      m.AddNewMuutos(kentta, arvo, MuutosIgnore);
    }
  }
  if (m.Save(false) == 0) {
    QString viesti = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
    for (int i = 0; i < m.Viestit()->Count(); ++i) viesti += QStringLiteral("\r\n") + m.Viestit()->Strings(i);
    // Leaves through Tallenna, whose guard restores the driver. Cards stored earlier in the run
    // are not taken back here.
    throw Exception(viesti);
  }
  FTallennettu += static_cast<int>(palat.size());
}

void TTulostusArkistoTallentaja::TallennaKaikki(TObject* Sender) {
  if (!FTulostaja) return;
  FNykKortti = -2;
  const int sivuja = FTulostaja->PageCount();
  // TallennaValittu calls without a Sender, having already chosen the card. With a Sender the
  // choice is set back to 0, as otherwise a card chosen earlier would still limit the run. That
  // happens only after the question, so a refusal changes nothing.
  if (Sender) {
    if (sivuja > 1 &&
        OptionRequest(Format(LocText(3950, QStringLiteral("Tallennetaanko %d sivua tulostearkistoon?")), {sivuja}),
                      LocText(3949, QStringLiteral("Tallennetaanko tulostearkistoon?")), nullptr, 0, rqYesNo, false,
                      IDI_QUESTION, FEsikatselu) != 0)
      return;
    FTallennettavaKortti = 0;
  }
  if (FEsikatselu) FTulNimi = FEsikatselu->TulosteNimi();
  QString nimi = FTulNimi;
  // Cancelling stops before anything is written, but FTulNimi has by then taken the preview's
  // name.
  if (!AskText(LocText(3946, QStringLiteral("Anna tulosteen nimi")), nimi, FEsikatselu)) return;
  FTulNimi = nimi;

  const int zoom = FTulostaja->Zoom();
  int tallennettu = 0;
  {
    // Tallenna sets the zoom to 100. This guard puts the user's zoom back and refreshes the
    // preview, also after an exception, and its block ends before the message boxes so that they
    // open over the restored preview.
    struct TPalauta {
      TTulostusArkistoTallentaja* W;
      int Zoom;
      ~TPalauta() {
        W->FTulostaja->SetZoom(Zoom);
        if (W->FEsikatselu) W->FEsikatselu->UpdateTuloste();
      }
    } palauta{this, zoom};
    tallennettu = Tallenna();
  }
  if (tallennettu == 0) {
    // No archive register (or nothing of the chosen card): say so instead
    // of reporting a save that did not happen.
    ShowOptionMessage(LocText(3967, QStringLiteral("Tallennus epäonnistui")),
                      LocText(3967, QStringLiteral("Tallennus epäonnistui")), nullptr, 0, false, IDI_WARNING,
                      FEsikatselu);
    return;
  }
  // The number shown is the printout's page count; tallennettu counts records, which can each hold
  // several pages.
  const QString viesti = Sender && sivuja > 1
                             ? Format(LocText(3948, QStringLiteral("%d sivua tallennettu.")), {FTulostaja->PageCount()})
                             : LocText(8818, QStringLiteral("Sivu tallennettu."));
  ShowOptionMessage(viesti, LocText(3947, QStringLiteral("Tallennettu")), nullptr, 0, false, IDI_INFORMATION,
                    FEsikatselu);
}

void TTulostusArkistoTallentaja::TallennaValittu(TObject*) {
  if (!FTulostaja || !FEsikatselu) return;
  const int nyk = FEsikatselu->CurrentPage();
  int pos = FTulostaja->PreviewPagePosition(nyk);
  if (pos <= 0) pos = nyk;
  // Positions start from 1 and PageItem from 0, so position 3 is item 2. A number outside the
  // pages ends the command silently.
  if (pos < 1 || pos > FTulostaja->Pages()->Count()) return;
  // The choice is a card, so all pages with the same TunnistusIdx are saved, not just the one
  // shown.
  FTallennettavaKortti = FTulostaja->PageItem(pos - 1)->TunnistusIdx;
  TallennaKaikki(nullptr);
}

namespace {

// Tells the writer's menu owner that the preview (and with it the menu) is
// gone: the printout can outlive its preview.
class TEsikatseluVahti : public TComponent {
 public:
  TEsikatseluVahti(TComponent* Owner, std::shared_ptr<bool> Elossa) : TComponent(Owner), FElossa(std::move(Elossa)) {}
  ~TEsikatseluVahti() override { *FElossa = false; }

 private:
  // Shared with TArkistoKytkin, because either of the two can be destroyed first and the flag must
  // outlive both.
  std::shared_ptr<bool> FElossa;
};

// The printout's view of the writer; owns the writer and the menu it added
// to the preview, so a re-run printout does not stack a second menu.
class TArkistoKytkin : public TTulostusArkistoTallentajaRajapinta {
 public:
  TArkistoKytkin(TKanta* Kanta, TEsikatseluForm& Esikatselu) {
    FKirjoittaja.SetKanta(Kanta);
    FKirjoittaja.SetEsikatselu(&Esikatselu);
    FKirjoittaja.SetTulostaja(Esikatselu.Tulostaja());
    FKirjoittaja.SetTulRyhma(Esikatselu.TulosteRyhma());
    FValikko = new TMenuItem(&Esikatselu);
    FValikko->SetCaption(LocText(3974, QStringLiteral("Tallenna tulostearkistoon")));
    const auto kohta = [&](int Nro, const QString& Oletus, TNotifyEvent Click) {
      auto* m = new TMenuItem(&Esikatselu);
      m->SetCaption(LocText(Nro, Oletus));
      m->OnClick = std::move(Click);
      FValikko->Add(m);
    };
    // The handlers hold a bare pointer to this object, so the menu must not outlive it; the
    // destructor removes it.
    kohta(3971, QStringLiteral("Valitulle"), [this](TObject* s) { FKirjoittaja.TallennaValittu(s); });
    kohta(3970, QStringLiteral("Kaikille valituille"), [this](TObject* s) { FKirjoittaja.TallennaKaikki(s); });
    Esikatselu.MainMenu->Items()->Add(FValikko);
    FVahti = new TEsikatseluVahti(&Esikatselu, FElossa);
  }
  ~TArkistoKytkin() override {
    // A destroyed preview has already freed the menu and the watcher it owned, and deleting them
    // again would be a double free.
    if (!*FElossa) return;
    delete FValikko;
    delete FVahti;
  }
  // Asks nothing and reports nothing; a refused save comes out as an exception. The driver's zoom
  // stays at 100 afterwards.
  void Tallenna(const QString& Nimi) override {
    FKirjoittaja.SetTulNimi(Nimi);
    FKirjoittaja.Tallenna();
  }

 private:
  TTulostusArkistoTallentaja FKirjoittaja;
  TMenuItem* FValikko = nullptr;
  TEsikatseluVahti* FVahti = nullptr;
  std::shared_ptr<bool> FElossa = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoTulostusArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                                  TEsikatseluForm& Esikatselu) {
  TKanta* kanta = Tuloste.Kanta();
  if (!kanta || !kanta->TulosteArkistoSallittu()) return nullptr;
  TVuDerovuTalk* talk = SelkarTalk();
  // A missing session or missing rights counts as no permission, and the preview then gets no
  // archive menu.
  if (!talk || !talk->Oikeudet() || !talk->Oikeudet()->KannanOikeusSallittu(kanta, 121)) return nullptr;
  return std::make_unique<TArkistoKytkin>(kanta, Esikatselu);
}

/*
 * Shows a modal summary of the CSV lines about to be transferred, compares them with what the
 * school already has, and lets the user delete lines before accepting. ZuzoderuzidYhteenveto gives
 * the form its school and options before the buffer, because reading the buffer lays out the
 * columns and does the matching from them. Each line is matched in LueRivi and shown by LisaaRivi;
 * cells that differ wait in FEroSolut until all main rows are in. List rows are numbered by buffer
 * line, which is how a deleted row finds its line again. Deleting only marks the line, and
 * accepting removes the marked ones from the caller's buffer.
 */
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"

#include <limits>
#include <memory>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/TabCtrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "vakri/model/VakriBaseTyypit.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"

namespace {

// Written over a buffer line whose row was deleted. The line keeps its place until SiirraClick, so
// the row numbers in the lists go on matching the buffer.
const QString kDeleted = QStringLiteral("DELETED");
// The column mark that makes LisaaRivi keep a value the school already has.
const QString kE = QStringLiteral("E");

// The colours are data as well as looks: PaivitaYhteenveto classifies rows by them, so the four
// values must stay different from each other.
constexpr TColor kUusi = 0;
constexpr TColor kNykyinen = 16711680;
constexpr TColor kKorvataan = 255;
constexpr TColor kEiKorvata = 8421504;

// One column: its caption's text number and default, numeric sort, the
// "kept when set" mark.
struct TSarake {
  int32_t Teksti;
  const char* Oletus;
  bool Numero = false;
  bool E = false;
};

// Lines may end early; a field past the end reads as empty.
QString Kentta(const std::vector<QString>& K, size_t I) { return I < K.size() ? K[I] : QString(); }

QString Validi(const QString& S) { return TZizirUimiFormatter::GetValidText(S); }

// Brings the card number to the form QString::number gives the school's own, so that "0042"
// compares equal to 42. Empty or non-numeric text becomes "0".
QString KorttiNroTeksti(const QString& S) { return QString::number(StrToIntDef(S.trimmed(), 0)); }

// Extents with at most two decimals.
QString KestoTeksti(TMurtoLuku M) { return MurtoToFloatText(M, 2); }

QString Tuntia() { return LocText(108, QStringLiteral(" h")); }

std::vector<QString> Kentat(const QString& Rivi) {
  const auto l = SplitQuoted(Rivi, true, u',', u'"', false);
  std::vector<QString> k;
  k.reserve(static_cast<size_t>(l->Count()));
  for (int i = 0; i < l->Count(); ++i) k.push_back(l->Get(i));
  return k;
}

// The strict integer of a working-time category's minutes.
int32_t Minuutit(const QString& S, int32_t Line) {
  try {
    return StrToInt(S);
  } catch (const EConvertError& e) {
    throw EConvertError(LocText(5994, QStringLiteral("Rivi")) + QStringLiteral(" ") + QString::number(Line + 1) +
                        QStringLiteral(": ") + e.Message());
  }
}

// The columns sized anew to their captions and cells; their total width.
// Cells are first estimated by their characters' advances: only the widest
// estimate of a column is measured exactly, and a column is never narrower
// than its widest estimate, which at most adds a pixel of kerning.
int32_t SarakeLeveydet(TSiirtoListBox* L) {
  int32_t summa = 0;
  for (int32_t c = 0; c < L->ColCount(); ++c) {
    TSiirtoColumn* s = L->Column(c);
    // Lifts the one-pixel limit that SetCsvBuffer sets while the lists are filled; with it in
    // place no width could be fitted.
    s->SetMaxWidth(0);
    s->FitWidth(s->Caption(), true);
    // The room the list leaves beside a text in this column.
    const int vara = s->Width() - L->TextWidth(s->Caption());
    // Points into the column's own data, so the cells must not change before the exact measurement
    // below.
    const QString* leveinTeksti = nullptr;
    int leveinArvio = -1;
    for (const TListaItem& solu : s->Data()) {
      const int arvio = solu.Data.isEmpty() ? 0 : L->TextWidthBound(solu.Data);
      if (arvio > leveinArvio) {
        leveinArvio = arvio;
        leveinTeksti = &solu.Data;
      }
    }
    if (leveinTeksti) {
      s->FitWidth(*leveinTeksti, false);
      // The first test keeps the addition within int when an estimate is extremely large.
      if (leveinArvio < std::numeric_limits<int>::max() / 2 && leveinArvio + vara > s->Width())
        s->SetWidth(leveinArvio + vara);
    }
    summa += s->Width();
  }
  return summa;
}

}  // namespace

// ---------------------------------------------------------------------------

bool ZuzoderuzidYhteenveto(TCustomForm* Owner, TVakriKoulu* Koulu, TSafeStringListCRLFBuffer& Csv,
                           const TZuzoderuzidYhtVetoOptiot& Optiot) {
  // An empty buffer returns false, as cancelling does. A buffer that has lines but gives no row to
  // show returns true without opening the window.
  if (Csv.Count() == 0) return false;
  auto f = std::make_unique<TZuzoderuzidYhtVetoForm>(Owner);
  f->SetKoulu(Koulu);
  f->SetOptiot(Optiot);
  try {
    // Reading throws on minutes that are not an integer. The error is shown under the title of the
    // source in use, and the transfer counts as not accepted.
    f->SetCsvBuffer(&Csv);
  } catch (const EConvertError& e) {
    const QString otsikko = Optiot.Zuzoderuzid ? LocText(235, QStringLiteral("Tiedonsiirto Selkarista"))
                                               : LocText(3381, QStringLiteral("Hae CSV-tiedostosta"));
    ShowIconMessage(e.Message(), otsikko, 32515, Owner);
    return false;
  }
  if (f->Tyhja()) return true;
  return f->ShowModal() == mrYes;
}

// ---------------------------------------------------------------------------

TZuzoderuzidYhtVetoForm::TZuzoderuzidYhtVetoForm(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  SetPosition(poDesigned);
  SetClientSize(ScaleByDpi(445), ScaleByDpi(480));

  YlaPanel = new TPanel(this);
  YlaPanel->SetParent(this);
  YlaPanel->SetAlign(alTop);
  YlaPanel->SetBevelOuter(bvNone);
  YlaPanel->SetHeight(ScaleByDpi(60));
  Ohje = new TSpeechBubbleControl(this);
  Ohje->SetParent(YlaPanel);
  Ohje->SetBounds(ScaleByDpi(5), ScaleByDpi(5), YlaPanel->Width() - ScaleByDpi(10), ScaleByDpi(40));
  Ohje->SetBubbleDirection(bdBottom);
  Ohje->SetIcon(32516);
  Ohje->SetAutoHeight(true);

  AlaPanel = new TPanel(this);
  AlaPanel->SetParent(this);
  AlaPanel->SetAlign(alBottom);
  AlaPanel->SetBevelOuter(bvNone);
  AlaPanel->SetHeight(ScaleByDpi(118));

  LukuPanel = new TPanel(this);
  LukuPanel->SetParent(AlaPanel);
  LukuPanel->SetBevelOuter(bvNone);
  LukuPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(2), ScaleByDpi(300), ScaleByDpi(80));
  // Five label pairs one below the other; the last pair is the total and is set in bold.
  for (size_t i = 0; i < 5; ++i) {
    const int y = static_cast<int>(i) * ScaleByDpi(16);
    LukuOtsikot[i] = new TLabel(this);
    LukuOtsikot[i]->SetParent(LukuPanel);
    LukuOtsikot[i]->SetBounds(0, y, ScaleByDpi(200), ScaleByDpi(15));
    Luvut[i] = new TLabel(this);
    Luvut[i]->SetParent(LukuPanel);
    Luvut[i]->SetBounds(ScaleByDpi(205), y, ScaleByDpi(60), ScaleByDpi(15));
  }
  LukuOtsikot[4]->Font()->SetStyle(TFontStyles{fsBold});
  Luvut[4]->Font()->SetStyle(TFontStyles{fsBold});
  // Lies at the same place as LukuPanel. PaivitaYhteenveto shows one of the two and hides the
  // other.
  YhteensaPanel = new TPanel(this);
  YhteensaPanel->SetParent(AlaPanel);
  YhteensaPanel->SetBevelOuter(bvNone);
  YhteensaPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(2), ScaleByDpi(300), ScaleByDpi(16));
  YhteensaOtsikko = new TLabel(this);
  YhteensaOtsikko->SetParent(YhteensaPanel);
  YhteensaOtsikko->SetBounds(0, 0, ScaleByDpi(200), ScaleByDpi(15));
  YhteensaOtsikko->Font()->SetStyle(TFontStyles{fsBold});
  YhteensaLuku = new TLabel(this);
  YhteensaLuku->SetParent(YhteensaPanel);
  YhteensaLuku->SetBounds(ScaleByDpi(205), 0, ScaleByDpi(60), ScaleByDpi(15));
  YhteensaLuku->Font()->SetStyle(TFontStyles{fsBold});

  // Makes an arrow button without a position; SovitaYlaPanel places it.
  auto nappi = [this](const char* Kuva) {
    auto* b = new TSpeedButton(this);
    b->SetParent(AlaPanel);
    TBitmap bmp;
    bmp.LoadFromResourceName(QString::fromLatin1(Kuva));
    b->SetGlyph(bmp);
    b->SetShowHint(true);
    b->SetAnchors(TAnchors{akRight, akTop});
    return b;
  };
  Edellinen = nappi("NUOLIEDELLINEN");
  Seuraava = nappi("NUOLISEURAAVA");
  Edellinen->OnClick = [this](TObject*) { SiirtymaSivulle(false); };
  Seuraava->OnClick = [this](TObject*) { SiirtymaSivulle(true); };

  Peruuta = new TButton(this);
  Peruuta->SetParent(AlaPanel);
  Peruuta->SetCancel(true);
  Peruuta->SetModalResult(mrCancel);
  Peruuta->SetAnchors(TAnchors{akRight, akBottom});
  Siirra = new TButton(this);
  Siirra->SetParent(AlaPanel);
  Siirra->SetAnchors(TAnchors{akRight, akBottom});
  // Siirra has no modal result of its own: SiirraClick must first take the deleted lines out of
  // the buffer, and then closes the form.
  Siirra->OnClick = [this](TObject*) { SiirraClick(); };

  Kehys = new TGroupBox(this);
  Kehys->SetParent(this);
  Kehys->SetAlign(alClient);
  Sivut = new TQuorPageControl(this);
  Sivut->SetParent(Kehys);
  Sivut->SetAlign(alClient);
  Sivut->OnChange = [this](TObject*) { PaivitaYhteenveto(); };

  Popup = new TPopupMenu(this);
  PoistaValitut = new TMenuItem(this);
  PoistaValitut->SetCaption(QStringLiteral("Poista valitut"));
  // The list reports each deletion through the handlers set in LuoSarakkeet, so the buffer needs
  // no handling here.
  PoistaValitut->OnClick = [this](TObject*) {
    if (TSiirtoListBox* l = AktiivinenLista()) l->DelSelected();
  };
  Popup->Items()->Add(PoistaValitut);
  Popup->OnPopup = [this](TObject*) {
    TSiirtoListBox* l = AktiivinenLista();
    PoistaValitut->SetEnabled(l && l->GetValittu() >= 0);
  };

  // The order of this table is the order of the tabs, and FSivut is indexed by the same positions
  // below (sLk, sOpp and so on). A row moved here without its index would put lines into the wrong
  // list. The captions are provisional, since PaivitaYhteenveto rewrites them from Laji.
  static constexpr struct {
    const char* Otsikko;
    uint8_t Laji;
  } sivut[SivuLkm] = {
      {"Luokat", 11}, {"Opiskelijat", 1}, {"Opettajat", 2}, {"Opetustilat", 3}, {"Henkilökunta", 5},
      {"Muut resurssit", 4}, {"Kurssit", 50}, {"Ryhmät", 10}, {"Kurssityypit", 90}, {"Sijoitustyypit", 33},
      {"Projektit", 40}, {"Muut tehtävät", 39}, {"Työaikalajit", 41},
  };
  for (size_t i = 0; i < SivuLkm; ++i) {
    TZuzoderuzidSivu& s = FSivut[i];
    s.Laji = sivut[i].Laji;
    s.Sivu = new TTabSheet(this);
    s.Sivu->SetPageControl(Sivut);
    s.Sivu->SetCaption(QString::fromUtf8(sivut[i].Otsikko) + QStringLiteral(" (0)"));
    s.Lista = new TSiirtoListBox(this);
    s.Lista->SetParent(s.Sivu);
    s.Lista->SetAlign(alClient);
    s.Lista->SetMultiSelect(true);
    s.Lista->SetPopupMenu(Popup);
  }
  LktLst = FSivut[sLk].Lista;
  OppLst = FSivut[sOpp].Lista;
  OptLst = FSivut[sOpt].Lista;
  HneLst = FSivut[sHne].Lista;
  HloLst = FSivut[sHlo].Lista;
  MuuLst = FSivut[sMuu].Lista;
  KurLst = FSivut[sKur].Lista;
  RyhLst = FSivut[sRyh].Lista;
  KTyLst = FSivut[sKTy].Lista;
  STyLst = FSivut[sSTy].Lista;
  ProLst = FSivut[sPro].Lista;
  TyoLst = FSivut[sTyo].Lista;
  TalLst = FSivut[sTal].Lista;
  ApplyDefaultFont(this);
}

TZuzoderuzidYhtVetoForm::~TZuzoderuzidYhtVetoForm() = default;

// Must be called before SetCsvBuffer: the options decide which columns exist, which of them keep
// old values and how lines are matched.
void TZuzoderuzidYhtVetoForm::SetOptiot(const TZuzoderuzidYhtVetoOptiot& O) {
  FSiirtoOptiot = O.SiirtoOptiot;
  UpdateHloTunnisteet = O.UpdateHloTunnisteet;
  UpdateResTunnisteet = O.UpdateResTunnisteet;
  UpdateKurLyhJaKoodi = O.UpdateKurLyhJaKoodi;
  UpdateVainVanhat = O.UpdateVainVanhat;
  UpdateOppLuokat = O.UpdateOppLuokat;
  OhitaLkAsteet = O.OhitaLkAsteet;
  SiirraKurssiTyypit = O.SiirraKurssiTyypit;
  Zuzoderuzid = O.Zuzoderuzid;
}

// Gives the row number of a line's differences row, which must never equal a main row's number, 0
// to FRiviLkm - 1. With 2147 lines the last one gets 2147000000, still within int32_t; one more
// line would overflow. With 3000 lines the numbers run from 3001 to 6000 instead.
int32_t TZuzoderuzidYhtVetoForm::EroRivi(int32_t Line) const {
  // (line + 1) million while it fits; a longer stream numbers the rows right
  // above its lines, which keeps them apart from the main rows and
  // recognisable as differences rows.
  if (FRiviLkm <= 2147) return (Line + 1) * 1000000;
  return FRiviLkm + 1 + Line;
}

TSiirtoListBox* TZuzoderuzidYhtVetoForm::AktiivinenLista() const {
  TTabSheet* a = Sivut->ActivePage();
  for (const TZuzoderuzidSivu& s : FSivut)
    if (s.Sivu == a) return s.Lista;
  return nullptr;
}

// The column order here is a contract with LueRivi, which fills uudet and nykyiset by position. A
// column added, moved or made conditional here needs the same change there.
void TZuzoderuzidYhtVetoForm::LuoSarakkeet() {
  FJulkinenICSVienti = FKoulu && FKoulu->JulkinenICSVienti();
  FTAMoodi = FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa();
  // Unless classes are to be updated, a student's school, class and grade are marked as kept when
  // already set.
  const TSarake koulu{60, "Koulu", false, !UpdateOppLuokat};
  const TSarake lyhenne{84, "Lyhenne"};
  const TSarake lkAste{124, "Luokka-aste"};
  const TSarake nimi{7, "Nimi"};
  const TSarake tunniste{8167, "Tunniste"};
  const TSarake kortti{266, "Korttinumero", true};
  const TSarake ics{9321, "Tiedostonimi (.ics)"};
  const TSarake kesto{126, "Kesto"};
  const TSarake koodi{130, "Koodi"};
  const TSarake kurssityyppi{93, "Kurssityyppi"};
  const TSarake sijoitustyyppi{138, "Sijoitustyyppi"};

  // Toissijaiset holds the column indices that settle ties when sorting.
  auto aseta = [](TSiirtoListBox* L, const std::vector<TSarake>& Sarakkeet, std::vector<int> Toissijaiset) {
    L->SetColCount(static_cast<int32_t>(Sarakkeet.size()));
    for (size_t i = 0; i < Sarakkeet.size(); ++i) {
      TSiirtoColumn* c = L->Column(static_cast<int32_t>(i));
      c->SetCaption(LocText(Sarakkeet[i].Teksti, QString::fromUtf8(Sarakkeet[i].Oletus)));
      c->SetDataType(Sarakkeet[i].Numero ? dtNumero : dtTeksti);
      c->SetDataInfo(Sarakkeet[i].E ? kE : QString());
    }
    L->SetSortStatus(1);
    L->SecondarySortCols().clear();
    for (int i : Toissijaiset) L->SecondarySortCols().push_back(L->Column(i));
  };
  // Shared by the teacher, room, staff and other resource lists; other resources never have the
  // file name column.
  auto henkilot = [&](bool Ics) {
    std::vector<TSarake> s{lyhenne, nimi, tunniste, kortti};
    if (Ics) s.push_back(ics);
    return s;
  };

  aseta(LktLst, {{60, "Koulu"}, lyhenne, lkAste}, {});
  const TSarake luokka{31, "Luokka", false, !UpdateOppLuokat};
  const TSarake oppLkAste{124, "Luokka-aste", false, !UpdateOppLuokat};
  std::vector<TSarake> opp{koulu, luokka, oppLkAste, nimi, tunniste, kortti};
  if (FJulkinenICSVienti) opp.push_back(ics);
  aseta(OppLst, opp, {1, 3});
  aseta(OptLst, henkilot(FJulkinenICSVienti), {0});
  aseta(HneLst, henkilot(FJulkinenICSVienti), {0});
  aseta(HloLst, henkilot(FJulkinenICSVienti), {0});
  aseta(MuuLst, henkilot(false), {0});

  // The Opsi column comes first when it is in use and moves the others one step right, so the
  // secondary sort list is one index longer to reach the same columns.
  const bool opsi = FSiirtoOptiot.Contains(ksOpsiKurssit);
  std::vector<TSarake> kur;
  if (opsi) kur.push_back({10183, "Opsi", false, true});
  kur.push_back({84, "Lyhenne", false, !UpdateKurLyhJaKoodi});
  kur.push_back({130, "Koodi", false, !UpdateKurLyhJaKoodi});
  kur.push_back({7, "Nimi", false, true});
  kur.push_back({124, "Luokka-aste", false, true});
  kur.push_back({126, "Kesto", false, true});
  if (SiirraKurssiTyypit) kur.push_back({93, "Kurssityyppi", false, true});
  kur.push_back(kortti);
  aseta(KurLst, kur, opsi ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1, 2, 3});

  // No column here is marked as kept: groups are listed as new and are not compared with the
  // school's own. The same goes for TyoLst.
  aseta(RyhLst,
        {lyhenne, {2805, "Ryhmätunnus"}, koodi, kesto, lkAste, {15, "Luokat"}, kurssityyppi, sijoitustyyppi}, {0});
  aseta(KTyLst, {nimi}, {});
  aseta(STyLst, {{7, "Nimi", false, true}, lyhenne}, {});
  aseta(ProLst, {nimi, {84, "Lyhenne", false, true}}, {});
  aseta(TyoLst,
        {nimi, kesto, {8, "Opettaja"}, {6568, "Tehtävän tyyppi"}, sijoitustyyppi, {17, "Kurssi"}, {3465, "Projekti"}},
        {0});
  std::vector<TSarake> tal{{10963, "Työaikalaji"}, {8369, "Tavoite"}};
  if (FTAMoodi) tal.push_back({11537, "Tavoite, sidottu"});
  aseta(TalLst, tal, {0});

  // OnDeleteRivi marks the buffer line of a deleted row; OnDelete then only has to bring the
  // counts up to date.
  for (const TZuzoderuzidSivu& s : FSivut) s.Lista->OnDeleteRivi = [this](TObject* l) { RiviPoistettu(l); };
  for (const TZuzoderuzidSivu& s : FSivut) s.Lista->OnDelete = [this](TObject*) { PaivitaYhteenveto(); };
}

// Keeps the caller's buffer by pointer, so it must outlive the form. FRiviLkm is fixed here and
// does not follow later changes, which keeps the numbers from EroRivi consistent.
void TZuzoderuzidYhtVetoForm::SetCsvBuffer(TSafeStringListCRLFBuffer* Value) {
  FCsv = Value;
  FRiviLkm = FCsv ? FCsv->Count() : 0;
  LuoSarakkeet();
  FTyhja = false;
  FEroSolut.clear();
  // The columns are sized once the lists are full (SarakeLeveydet): a
  // column at its maximum width measures no cell it is given.
  for (const TZuzoderuzidSivu& s : FSivut)
    for (int32_t c = 0; c < s.Lista->ColCount(); ++c) s.Lista->Column(c)->SetMaxWidth(1);
  // Lines are read in buffer order, and it matters: a type 12 line finds the names only of those
  // teachers whose lines came before it.
  for (int32_t i = 0; i < FRiviLkm; ++i) LueRivi(i, FCsv->Get(i));
  LisaaEroRivit();

  TTabSheet* ensimmainen = nullptr;
  // Tabs without rows are hidden and the first one with rows is opened. When no tab has rows,
  // FTyhja tells the caller to skip the window.
  for (const TZuzoderuzidSivu& s : FSivut) {
    const bool nakyy = s.Lista->UniqLineCount() > 0;
    s.Sivu->SetTabVisible(nakyy);
    if (nakyy && !ensimmainen) ensimmainen = s.Sivu;
  }
  Sivut->SetActivePage(ensimmainen);
  if (!ensimmainen) FTyhja = true;

  int leveys = ScaleByDpi(400);
  for (const TZuzoderuzidSivu& s : FSivut) {
    // Hidden lists are sized too, which takes the one-pixel limit off their columns as well, but
    // they do not count towards the window's width.
    const int32_t kokonais = SarakeLeveydet(s.Lista);
    if (!s.Sivu->TabVisible()) continue;
    s.Lista->SortAgain();
    leveys = std::max(leveys, static_cast<int>(kokonais));
  }
  // Before DPI scaling the content is 400 to 800 wide: lists needing 950 give 800, and the client
  // area becomes 845.
  leveys = std::min(leveys, static_cast<int>(ScaleByDpi(800)));
  SetClientWidth(leveys + ScaleByDpi(45));
  PaivitaYhteenveto();
}

// Turns one line into rows of the list its type belongs to; field 0 is the type. Unknown types and
// lines with too few fields are skipped without a message. L is the buffer index and becomes the
// main row's number.
void TZuzoderuzidYhtVetoForm::LueRivi(int32_t L, const QString& Text) {
  const std::vector<QString> k = Kentat(Text);
  const int32_t tyyppi = k.empty() ? 0 : StrToIntDef(k[0], 0);
  const size_t n = k.size();
  auto f = [&k](size_t i) { return Kentta(k, i); };
  TVakriKoulu* koulu = FKoulu;
  std::vector<QString> uudet, nykyiset;
  switch (tyyppi) {
    case 8: {
      if (n < 3) return;
      // The fields are put into the order of the columns: school, abbreviation, grade.
      uudet = {f(4), f(1), f(2)};
      TLuokka* lk = koulu ? koulu->FindLuokka(f(1), f(2), f(4)) : nullptr;
      if (lk) nykyiset = {lk->KouluNimi(), lk->Lyhenne(), lk->LkAste()};
      LisaaRivi(L, uudet, nykyiset, !lk, LktLst);
      return;
    }
    case 1: {
      if (n < 6) return;
      const QString sukunimi = Validi(f(3));
      const QString kutsu = Validi(f(5));
      // The call name is shown and matched when there is one, otherwise the first name.
      const QString etunimi = kutsu.isEmpty() ? f(4) : kutsu;
      const QString luokka = Validi(f(6));
      // The school comes from field 11, or from field 12 when 11 is empty.
      uudet = {f(11).isEmpty() ? Validi(f(12)) : Validi(f(11)),
               luokka,
               OhitaLkAsteet ? QString() : f(7),
               sukunimi + QStringLiteral(" ") + etunimi,
               f(1),
               KorttiNroTeksti(f(2))};
      if (FJulkinenICSVienti) uudet.push_back(f(16));
      TResurssi* r = nullptr;
      if (koulu) {
        QString tunniste = f(1);
        r = koulu->FindResurssi(tunniste, 0);
        // The identifier is tried first as it stands. If it is a complete hetu, its hash is tried
        // next, and the name with the class only after that, when UpdateHloTunnisteet allows it.
        if (!CompleteHetu(tunniste).isEmpty()) {
          const QString hash = HetuHashId(tunniste);
          if (!hash.isEmpty()) {
            tunniste = hash;
            if (!r) r = koulu->FindResurssi(tunniste, 0);
          }
        }
        if (!r && UpdateHloTunnisteet) r = koulu->FindResByNimi(vakrityyppi::Oppilas, etunimi, sukunimi, luokka);
        // An identifier that belongs to some other kind of resource does not count, and the line
        // is shown as a new student.
        if (r && r->Tyyppi() != vakrityyppi::Oppilas) r = nullptr;
      }
      if (r) {
        QString aste;
        // When grades are ignored both sides stay empty, so the column never shows a difference.
        if (!OhitaLkAsteet && r->MainRyhma()) {
          TRyhma* m = r->MainRyhma();
          const auto* lk = dynamic_cast<const TLuokka*>(m);
          aste = lk ? lk->LkAste() : m->RyhmanLkAste();
          // The space makes the cell non-empty, so LisaaRivi treats the missing grade as a value
          // to keep. A new "7" is then shown as not replaced. Comparison trims the space away, so
          // an empty new grade is still no difference.
          if (!UpdateOppLuokat && aste.isEmpty()) aste = QStringLiteral(" ");
        }
        nykyiset = {r->KouluNimi(), r->LkCaption(), aste, r->Nimi() + QStringLiteral(" ") + r->Nimi2(), r->Tunnistus(),
                    QString::number(r->SelkarKorttiNro())};
        if (FJulkinenICSVienti) nykyiset.push_back(r->ICSFileName());
      }
      LisaaRivi(L, uudet, nykyiset, !r, OppLst);
      return;
    }
    case 2:
    case 3:
    case 7:
    case 11: {
      if (n < 6) return;
      // Line types 2, 3, 7 and 11 become resource kinds 2, 3, 4 and 5, which the searches below
      // take.
      const int32_t laji = tyyppi == 2 ? 2 : tyyppi == 3 ? 3 : tyyppi == 7 ? 4 : 5;
      TSiirtoListBox* lista = tyyppi == 2 ? OptLst : tyyppi == 3 ? HneLst : tyyppi == 7 ? MuuLst : HloLst;
      const bool ics = FJulkinenICSVienti && tyyppi != 7;
      const QString sukunimi = Validi(f(3));
      const QString kutsu = Validi(f(6));
      const QString etunimi = kutsu.isEmpty() ? f(4) : kutsu;
      uudet = {Validi(f(5)), sukunimi + QStringLiteral(" ") + etunimi, f(1), KorttiNroTeksti(f(2))};
      if (ics) uudet.push_back(f(20));
      TResurssi* r = nullptr;
      if (koulu) {
        QString tunniste = f(1);
        r = koulu->FindResurssi(tunniste, 0);
        // Only teachers are searched by the hash as well.
        if (laji == 2 && !CompleteHetu(tunniste).isEmpty()) {
          const QString hash = HetuHashId(tunniste);
          if (!hash.isEmpty()) {
            tunniste = hash;
            if (!r) r = koulu->FindResurssi(tunniste, 0);
          }
        }
        // When the identifier finds nothing, teachers and staff are searched by name, rooms and
        // other resources by card number, each only if its option is on.
        if (!r) {
          if (UpdateHloTunnisteet && (laji == 2 || laji == 5))
            r = koulu->FindResByNimi(laji, etunimi, sukunimi, QString());
          if (!r && UpdateResTunnisteet && (laji == 3 || laji == 4))
            r = koulu->FindResByKorttiNumero(laji, StrToIntDef(f(2).trimmed(), 0));
        }
      }
      if (r) {
        nykyiset = {r->Lyhenne(), r->Nimi() + QStringLiteral(" ") + r->Nimi2(), r->Tunnistus(),
                    QString::number(r->SelkarKorttiNro())};
        if (ics) nykyiset.push_back(r->ICSFileName());
      }
      LisaaRivi(L, uudet, nykyiset, !r, lista);
      return;
    }
    case 6: {
      if (n < 4) return;
      const bool opsi = FSiirtoOptiot.Contains(ksOpsiKurssit);
      // A grade of "-2" in the line means no grade.
      const QString aste = f(3) == QLatin1String("-2") ? QString() : f(3);
      QString kesto;
      // A positive field 10 is shown with the hour unit and wins over the extent in field 2, which
      // is shown without a unit. The school's own course follows the same order below, so equal
      // courses give equal texts.
      if (const TMurtoLuku lahi = StrToMurto(f(10)); MurtoIsPositive(lahi))
        kesto = KestoTeksti(lahi) + Tuntia();
      else if (const TMurtoLuku vvt = StrToMurto(f(2)); MurtoIsPositive(vvt))
        kesto = KestoTeksti(vvt);
      if (opsi) uudet.push_back(f(13));
      uudet.insert(uudet.end(), {f(5), f(8), f(6), aste, kesto});
      if (SiirraKurssiTyypit) uudet.push_back(f(9));
      uudet.push_back(KorttiNroTeksti(f(1)));

      TKurssi* kurssi = nullptr;
      if (koulu) {
        const int32_t nro = StrToIntDef(f(1).trimmed(), 0);
        const QString o = f(13).trimmed(), c = f(8).trimmed(), a = f(5).trimmed(), g = aste.trimmed();
        const QChar v = u'/';
        // With this option the card number goes first, so a course whose abbreviation or code has
        // changed is still recognised.
        if (UpdateKurLyhJaKoodi && nro > 0) kurssi = koulu->FindKurssiByKorttinumero(nro, o, aste);
        if (!kurssi) {
          // The keys go from the most exact to the loosest, and only the first is looked up. With
          // code MA01, abbreviation MA and grade 7 it is "MA01/MA/7"; without the code it is
          // "MA/7". An Opsi value is put in front of either.
          QStringList avaimet;
          if (!o.isEmpty()) {
            if (!c.isEmpty()) avaimet << o + v + c + v + a + v + g;
            if (!(a + g).isEmpty()) avaimet << o + v + a + v + g;
          } else {
            if (!c.isEmpty()) avaimet << c + v + a + v + g;
            if (!(a + g).isEmpty()) avaimet << a + v + g;
          }
          if (!avaimet.isEmpty()) kurssi = koulu->FindKurssi(avaimet.first());
        }
        // A line without Opsi, abbreviation and code can only be recognised by its card number,
        // and the grade must then agree too.
        if (!kurssi && f(13).isEmpty() && f(5).isEmpty() && f(8).isEmpty() && nro > 0)
          for (int i = 0; i < koulu->Kurssit()->Count() && !kurssi; ++i) {
            auto* k = VakriOlioAs<TKurssi>(koulu->Kurssit(), i);
            if (k->SelkarKorttiNro() == nro && k->LkAste() == aste) kurssi = k;
          }
      }
      if (kurssi) {
        QString nykyKesto;
        if (const TMurtoLuku lahi = kurssi->Lahiopetus(); !MurtoIsZero(lahi))
          nykyKesto = KestoTeksti(lahi) + Tuntia();
        else if (MurtoIsPositive(kurssi->Vvt()))
          nykyKesto = KestoTeksti(kurssi->Vvt());
        if (opsi) nykyiset.push_back(kurssi->Opsi());
        nykyiset.insert(nykyiset.end(),
                        {kurssi->Lyhenne(), kurssi->KurssiKoodi(), kurssi->Nimi(), kurssi->LkAste(), nykyKesto});
        if (SiirraKurssiTyypit) nykyiset.push_back(kurssi->KurssiTyyppi() ? kurssi->KurssiTyyppi()->Caption() : QString());
        nykyiset.push_back(QString::number(kurssi->SelkarKorttiNro()));
      }
      LisaaRivi(L, uudet, nykyiset, !kurssi, KurLst);
      return;
    }
    case 4: {
      if (n < 3) return;
      QString kesto;
      if (const TMurtoLuku m = StrToMurto(f(9)); MurtoIsPositive(m))
        kesto = KestoTeksti(m) + (f(10) == QLatin1String("1") ? Tuntia() : QString());
      // Groups are passed as new without a search, so with UpdateVainVanhat none are listed.
      LisaaRivi(L, {f(1), f(2), f(6), kesto, f(7), f(25), f(11), f(12)}, {}, true, RyhLst);
      return;
    }
    case 9: {
      if (n < 2) return;
      TKurssiTyyppi* t = koulu ? koulu->FindKurssityyppi(f(1), nullptr) : nullptr;
      if (t) nykyiset = {t->Nimi()};
      LisaaRivi(L, {f(1)}, nykyiset, !t, KTyLst);
      return;
    }
    case 10: {
      if (n < 3) return;
      // The search uses field 2, shown in the abbreviation column, and not the name in field 1.
      TSijoitusTyyppi* t = koulu ? koulu->FindSijoitustyyppi(f(2), nullptr) : nullptr;
      if (t) nykyiset = {t->Nimi(), t->Lyhenne()};
      LisaaRivi(L, {f(1), f(2)}, nykyiset, !t, STyLst);
      return;
    }
    case 13: {
      if (n < 3) return;
      TProjekti* p = koulu ? koulu->FindProjekti(f(1)) : nullptr;
      if (p) nykyiset = {p->Nimi(), p->Lyhenne()};
      LisaaRivi(L, {f(1), f(2)}, nykyiset, !p, ProLst);
      return;
    }
    case 12: {
      if (n < 2) return;
      QString kesto;
      if (const TMurtoLuku m = StrToMurto(f(9)); MurtoIsPositive(m)) kesto = KestoTeksti(m) + Tuntia();
      // Tasks are not searched for either. The teachers' identifiers in field 5 are turned into
      // names for display.
      LisaaRivi(L, {f(23), kesto, OpettajienNimet(f(5)), f(11), f(12), f(1), f(24)}, {}, true, TyoLst);
      return;
    }
    case 14: {
      if (n < 4) return;
      // The minutes are converted strictly: text that is not an integer stops the whole reading,
      // unlike the card numbers, which fall back to 0. Field 5 is converted only when its column
      // is shown.
      uudet = {f(2), MinuutitToStr(Minuutit(f(4), L), true)};
      if (FTAMoodi) uudet.push_back(MinuutitToStr(Minuutit(f(5), L), true));
      TOpettaja* opettaja = nullptr;
      if (koulu) opettaja = dynamic_cast<TOpettaja*>(koulu->FindResurssi(f(3), vakrityyppi::Opettaja));
      // The teacher is null when field 3 names none in the school, and the search is made without
      // one.
      TTALaji* laji = koulu ? koulu->FindTALaji(f(1), opettaja) : nullptr;
      if (laji) {
        TTuntimaarat* t = laji->Tuntimaara();
        // A category without hour amounts is compared as a target of 0.
        nykyiset = {laji->LongCaption(), MinuutitToStr(t ? t->Tavoite()->Yhteensa() : 0, true)};
        if (FTAMoodi) nykyiset.push_back(MinuutitToStr(t ? t->Tavoite()->Sidottu() : 0, true));
      }
      LisaaRivi(L, uudet, nykyiset, !laji, TalLst);
      return;
    }
    default:
      return;
  }
}

// A new line becomes one row of its own values. A recognised line becomes a main row with the
// school's current values, and the cells that differ are stored for a differences row below it.
// Values beyond the list's columns are dropped.
void TZuzoderuzidYhtVetoForm::LisaaRivi(int32_t L, const std::vector<QString>& Uudet,
                                        const std::vector<QString>& Nykyiset, bool Uusi, TSiirtoListBox* Lista) {
  const int32_t sarakkeet = Lista->ColCount();
  if (Uusi) {
    // When only existing data is updated, new lines get no row, but they stay in the buffer.
    if (UpdateVainVanhat) return;
    for (size_t i = 0; i < Uudet.size() && static_cast<int32_t>(i) < sarakkeet; ++i)
      Lista->Add(L, static_cast<int32_t>(i), Uudet[i], kUusi);
    return;
  }
  for (size_t i = 0; i < Nykyiset.size() && static_cast<int32_t>(i) < sarakkeet; ++i)
    Lista->Add(L, static_cast<int32_t>(i), Nykyiset[i], kNykyinen);
  for (size_t i = 0; i < Uudet.size() && static_cast<int32_t>(i) < sarakkeet; ++i) {
    const QString uusi = Uudet[i].trimmed();
    const QString nykyinen = i < Nykyiset.size() ? Nykyiset[i].trimmed() : QString();
    // Spaces at the ends are no difference.
    if (uusi == nykyinen) continue;
    const int32_t c = static_cast<int32_t>(i);
    // Reads the cell just added, so the main row has to be filled first. In a marked column a
    // current "MA" against a new "MB" is shown as kept, while an empty current value is shown as
    // replaced.
    const bool pidetaan = Lista->Column(c)->DataInfo() == kE && !Lista->Get(L, c).isEmpty();
    // The three spaces indent the text and also keep the cell non-empty when the new value is
    // empty; PaivitaYhteenveto skips empty cells and would miss such a difference.
    FEroSolut.push_back(
        {Lista, EroRivi(L), L, c, QStringLiteral("   ") + Uudet[i], pidetaan ? kEiKorvata : kKorvataan});
  }
}

// Differences rows number above every main row: added last, they append
// to each list in order instead of being inserted among the main rows.
void TZuzoderuzidYhtVetoForm::LisaaEroRivit() {
  // Cells from the same line share a row number, so together they make one differences row; its
  // parent is simply set again with each cell.
  for (const TEroSolu& s : FEroSolut) {
    s.Lista->Add(s.Rivi, s.Sarake, s.Teksti, s.Vari);
    s.Lista->SetParentLine(s.Rivi, s.Emo);
  }
  FEroSolut.clear();
}

// Looks the identifiers up in the teacher list already on the form: column 2 is the identifier, 0
// the abbreviation, 1 the name used when there is no abbreviation. Identifiers not found there are
// left out.
QString TZuzoderuzidYhtVetoForm::OpettajienNimet(const QString& Kentta) const {
  QString nimet;
  const std::vector<QString> tunnisteet = Kentat(Kentta);
  const TIntegerArray rivit = OptLst->GetNumerot();
  for (const QString& t : tunnisteet) {
    for (int32_t rivi : rivit) {
      if (OptLst->Get(rivi, 2) != t) continue;
      QString nimi = OptLst->Get(rivi, 0);
      if (nimi.isEmpty()) nimi = OptLst->Get(rivi, 1);
      if (!nimet.isEmpty()) nimet += QStringLiteral(", ");
      nimet += nimi;
      break;
    }
    // Tested after each teacher: a text of 34 characters or more is cut to 30 and three dots, 33
    // in all, and the remaining teachers are not looked up.
    if (nimet.size() > 33) return nimet.left(30) + QStringLiteral("...");
  }
  return nimet;
}

void TZuzoderuzidYhtVetoForm::RiviPoistettu(TObject* Sender) {
  auto* line = dynamic_cast<TSiirtoLine*>(Sender);
  if (!line || !FCsv) return;
  int32_t n = line->Index;
  if (n > FCsv->Count()) n = line->ParentIndex;
  if (n >= 0 && n < FCsv->Count()) FCsv->Put(n, kDeleted);
}

void TZuzoderuzidYhtVetoForm::SiirraClick() {
  // Goes from the end so that a removal does not shift the lines still to be checked.
  if (FCsv)
    for (int32_t i = FCsv->Count() - 1; i >= 0; --i)
      if (FCsv->Get(i) == kDeleted) FCsv->Delete(i);
  SetModalResult(mrYes);
}

// Counts the rows of the active tab by cell colour: 0 recognised, 1 new, 2 replaced, 3 kept, 4
// total. For a main row the first non-empty cell decides. A differences row is read to its end and
// can count under both replaced and kept, once each, but never in the total.
void TZuzoderuzidYhtVetoForm::PaivitaYhteenveto() {
  std::array<int32_t, 5> luvut{};
  if (TSiirtoListBox* l = AktiivinenLista(); l && l->ColCount() > 0) {
    const size_t rivit = l->Column(0)->Data().size();
    for (size_t rivi = 0; rivi < rivit; ++rivi) {
      bool korvataan = false, pidetaan = false;
      for (int32_t c = 0; c < l->ColCount(); ++c) {
        const TListaItem& solu = l->Column(c)->Data()[rivi];
        if (solu.Data.isEmpty()) continue;
        if (solu.Color == kUusi) {
          ++luvut[1];
          break;
        }
        if (solu.Color == kNykyinen) {
          ++luvut[0];
          break;
        }
        if (solu.Color == kKorvataan) korvataan = true;
        if (solu.Color == kEiKorvata) pidetaan = true;
      }
      if (korvataan) ++luvut[2];
      if (pidetaan) ++luvut[3];
    }
  }
  luvut[4] = luvut[0] + luvut[1];
  FLaskut = luvut;
  // The labels run recognised, new, kept (9682), replaced (9683), total.
  for (size_t i : {0, 1, 4}) Luvut[i]->SetCaption(QString::number(luvut[i]));
  Luvut[2]->SetCaption(QString::number(luvut[3]));
  Luvut[3]->SetCaption(QString::number(luvut[2]));
  YhteensaLuku->SetCaption(QString::number(luvut[4]));

  int32_t paaRivit = 0;
  // The tab captions and the transfer button depend on all the tabs, not just the active one:
  // emptying one tab leaves the button enabled while another still has rows.
  for (const TZuzoderuzidSivu& s : FSivut) {
    const int32_t n = s.Lista->UniqLineCount();
    paaRivit += n;
    s.Sivu->SetCaption(Format(QStringLiteral("%s (%d)"), {OlioTyyppiCaption(s.Laji, true), n}));
  }
  TTabSheet* a = Sivut->ActivePage();
  // Groups and tasks are listed only as new, so the breakdown would say nothing and the total is
  // shown alone.
  const bool vainYhteensa = a && (a == FSivut[sRyh].Sivu || a == FSivut[sTyo].Sivu);
  LukuPanel->SetVisible(!vainYhteensa);
  YhteensaPanel->SetVisible(vainYhteensa);
  Siirra->SetEnabled(paaRivit > 0);
  PaivitaNuolet();
}

// The next (or previous) shown tab from the active one, the search going
// round the ends; nullptr when there is none.
TTabSheet* TZuzoderuzidYhtVetoForm::NaytettavaSivu(bool Eteen) const {
  TTabSheet* a = Sivut->ActivePage();
  if (!a) return nullptr;
  return Sivut->FindNextPage(a, Eteen, true);
}

void TZuzoderuzidYhtVetoForm::PaivitaNuolet() {
  TTabSheet* a = Sivut->ActivePage();
  TTabSheet* seur = NaytettavaSivu(true);
  TTabSheet* edel = NaytettavaSivu(false);
  // The search goes round the ends, so the page index must be compared as well. On the last of
  // three tabs the next one found is index 0, which is not above 2, and the arrow is disabled.
  const bool s = a && seur && seur != a && seur->PageIndex() > a->PageIndex();
  const bool e = a && edel && edel != a && edel->PageIndex() < a->PageIndex();
  Seuraava->SetEnabled(s);
  Edellinen->SetEnabled(e);
  Seuraava->SetHint(s ? seur->Caption() : QString());
  Edellinen->SetHint(e ? edel->Caption() : QString());
  // With a single tab shown both arrows disappear; otherwise the one that leads nowhere is only
  // disabled.
  Seuraava->SetVisible(s || e);
  Edellinen->SetVisible(s || e);
}

void TZuzoderuzidYhtVetoForm::SiirtymaSivulle(bool Eteen) {
  TTabSheet* a = Sivut->ActivePage();
  TTabSheet* t = NaytettavaSivu(Eteen);
  // The same test against going round as in PaivitaNuolet, so a call past the last or first tab
  // does nothing.
  if (!a || !t || (Eteen ? t->PageIndex() <= a->PageIndex() : t->PageIndex() >= a->PageIndex())) return;
  Sivut->SetActivePage(t);
  PaivitaYhteenveto();
}

// The texts are set here because they depend on Zuzoderuzid, which is known only after SetOptiot.
void TZuzoderuzidYhtVetoForm::DoShow() {
  if (Zuzoderuzid) {
    SetCaption(LocText(235, QStringLiteral("Tiedonsiirto Selkarista")));
    Kehys->SetCaption(LocText(9679, QStringLiteral("Yhteenveto Selkarista haetuista tiedoista")));
  } else {
    SetCaption(LocText(3381, QStringLiteral("Hae CSV-tiedostosta")));
    Kehys->SetCaption(LocText(10531, QStringLiteral("Yhteenveto CSV-tiedostoston tiedoista")));
  }
  const QString alku =
      Zuzoderuzid
          ? LocText(9684, QStringLiteral("Alla on listattu Selkarista Vakriin siirrettävät rekisterikortit."))
          : LocText(10532, QStringLiteral("Alla on listattu CSV-tiedostosta Vakriin siirrettävät tiedot."));
  Ohje->SetText(alku + QStringLiteral(" ") +
                LocText(9685, QStringLiteral("Voit poistaa luetteloista tiedot, joita et halua siirtää.")) +
                QStringLiteral(" ") +
                LocText(9686, QStringLiteral("Maalaa poistettavat tiedot ja paina Delete-näppäintä.")));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Siirra->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  static constexpr struct {
    int32_t Nro;
    const char* Oletus;
  } otsikot[5] = {{9680, "Tunnistettuja"},
                  {9681, "Tunnistamattomia (uusia)"},
                  {9682, "Tiedoissa eroja (ei korvata)"},
                  {9683, "Tiedoissa eroja (korvataan)"},
                  {10533, "Siirrettäviä yhteensä"}};
  for (size_t i = 0; i < 5; ++i)
    LukuOtsikot[i]->SetCaption(LocText(otsikot[i].Nro, QString::fromUtf8(otsikot[i].Oletus)) + QStringLiteral(":"));
  // The separate total label repeats the fifth caption, so the loop above has to run first.
  YhteensaOtsikko->SetCaption(LukuOtsikot[4]->Caption());
  PaivitaYhteenveto();
  // Comes after the help text is set, since the bubble's automatic height depends on it, and
  // before centring, which needs the finished layout.
  SovitaYlaPanel();
  CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  TForm::DoShow();
}

void TZuzoderuzidYhtVetoForm::SovitaYlaPanel() {
  if (!Ohje || !YlaPanel) return;
  // The width goes first: it decides how the help text wraps, and so the height the panel takes on
  // the next line.
  Ohje->SetWidth(YlaPanel->Width() - ScaleByDpi(10));
  YlaPanel->SetHeight(Ohje->Top() + Ohje->Height() + ScaleByDpi(2));
  // Buttons at the bottom right, arrows above them.
  const int w = AlaPanel->Width();
  const int h = AlaPanel->Height();
  // Positions are counted from the panel's right and bottom edges. In an unscaled panel 445 wide,
  // Siirra covers 279 to 354 and Peruuta 362 to 437, which leaves a gap of 8 between them and at
  // the edge.
  Siirra->SetBounds(w - ScaleByDpi(166), h - ScaleByDpi(33), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetBounds(w - ScaleByDpi(83), h - ScaleByDpi(33), ScaleByDpi(75), ScaleByDpi(25));
  Edellinen->SetBounds(w - ScaleByDpi(58), ScaleByDpi(6), ScaleByDpi(23), ScaleByDpi(22));
  Seuraava->SetBounds(w - ScaleByDpi(31), ScaleByDpi(6), ScaleByDpi(23), ScaleByDpi(22));
}

void TZuzoderuzidYhtVetoForm::Resize() {
  TForm::Resize();
  // A new width can wrap the help text differently, so the top panel's height is worked out again
  // after each resize.
  SovitaYlaPanel();
}

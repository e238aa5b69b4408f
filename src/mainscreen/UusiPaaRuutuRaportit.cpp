// The main screen's service reports: e-mail and text-message sending
// status, e-signature status and the early-education transfer's errors,
// each laid out as a registry printout.
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Utils/Locale.h"
#include "controls/kysyrivi.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "session/SkCliTalk.h"

namespace {

// Background of every second group in PaaRaportitSolut.
constexpr TVirtualColor PaaRaportitVarjo = 0xFFEBCC;

// One heading cell: its text and the border bits handed to SetBorderBits.
struct TPaaRaportitSarake {
  QString Teksti;
  uint8_t Reunat = 0;
};

// What one report asks of the common layout in PaaRaportitTulosta. The defaults suit a portrait
// list, and a report sets just what differs. HeaderSarakkeet is also the width of the title cell,
// so it must cover the longest heading row.
struct TPaaRaportti {
  TVirtualPrinterOrientation Suunta = vpoPortrait;
  QString Nimi;
  QString Otsikko;
  bool Tilasto = false;
  int HeaderSarakkeet = 9;
  int MainSarakkeet = 8;
  bool HeaderMarginaalit = true;
  int MarginFromHeader = 0;
  std::vector<std::vector<TPaaRaportitSarake>> HeaderRivit;  // rows 2, 3, ...
};

// Puts the printer's orientation back whatever happens.
class TPaaRaportitSuunta {
 public:
  // Without a printer both the constructor and the destructor do nothing. Otherwise the old
  // orientation is saved before the new one is set, as the destructor brings back what was saved.
  explicit TPaaRaportitSuunta(TVirtualPrinterOrientation Suunta) {
    if (!GlobalPrinter) return;
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(Suunta);
  }
  ~TPaaRaportitSuunta() {
    if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
  }
  // A copy would restore the orientation a second time.
  TPaaRaportitSuunta(const TPaaRaportitSuunta&) = delete;
  TPaaRaportitSuunta& operator=(const TPaaRaportitSuunta&) = delete;
};

// The quoted dots and colons are printed as they stand. Minutes are nn, because mm is the month.
QString PaaRaportitNyt() { return FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now()); }

// The frame shared by the reports: it sets the orientation, asks for the target, builds the title
// and headings, lets Tayta fill the main grid and prints. Tayta is called at most once, and not at
// all when the user discards the printout.
void PaaRaportitTulosta(TCustomForm* Parent, const TPaaRaportti& R,
                        const std::function<void(TTulostusTauluSelkar& T)>& Tayta) {
  // Comes before the table and the page width, which differs between portrait and landscape. Being
  // declared first it is also destroyed last, so the orientation returns after the table is gone,
  // on the early return as well.
  TPaaRaportitSuunta suunta(R.Suunta);
  auto t = std::make_unique<TTulostusTauluSelkar>(Parent);
  t->SetTilasto(R.Tilasto);
  t->SetTulosteNimi(R.Nimi);
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;

  TCursorScope hourglass;
  // With no printer a fixed width is used, so the layout can still be built.
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  TTulostusGrid* h = t->CreateGrid({tgAll});
  // The header grid is made known before the main grid is placed below it and before AddHeaderSolu
  // puts cells into it.
  t->SetHeaderGrid(h);
  h->SetLeft(700);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetHeight(0);
  // The height starts from zero and grows with the rows added.
  h->SetAutoHeight(true);
  h->SetColCount(R.HeaderSarakkeet);
  if (R.HeaderMarginaalit) {
    h->SetHorizMargin(50);
    h->SetVertMargin(30);
    h->SetLastColToGridWidth(true);
  }
  TTulostusGrid* m = PaaGridOtsikonAlle(
      *t, {.MarginFromHeader = R.MarginFromHeader, .Sarakkeet = R.MainSarakkeet, .ViimeinenOma = true});
  m->SetHorizMargin(50);
  m->SetVertMargin(30);

  TTulostusCell* otsikko = t->AddHeaderSolu(1, 0, R.Otsikko);
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
  // The title alone fills header row 1 across all the columns.
  otsikko->SetColspan(R.HeaderSarakkeet);
  // Headings follow the title: the first entry of HeaderRivit goes to row 2, the second, which the
  // text-message report has, to row 3.
  int rivi = 2;
  for (const auto& r : R.HeaderRivit) {
    for (size_t c = 0; c < r.size(); ++c)
      t->AddHeaderSolu(rivi, static_cast<int>(c), r[c].Teksti)->SetBorderBits(r[c].Reunat);
    ++rivi;
  }
  Tayta(*t);
  t->Print();
}

// The server grid's cells into the main grid; shaded groups begin at a
// text in column 0.
void PaaRaportitSolut(TTulostusTauluSelkar& T, const TServerGrid& G, bool Vuorottele, uint8_t Reunat) {
  // Counts the groups met so far. With "A", "", "B" in column 0 the rows get 1, 1 and 2, so the
  // third row is shaded. Rows before the first text belong to group 0, which is even and so shaded
  // too.
  int ryhma = 0;
  for (int r = 0; r < G.RowCount(); ++r) {
    for (int c = 0; c < G.ColCount(); ++c) {
      const QString teksti = G.GetText(r, c);
      // Column 0 is read first on each row, so the whole row gets the new group's colour.
      if (c == 0 && !teksti.isEmpty()) ++ryhma;
      TTulostusCell* solu = T.AddSolu(r, c, teksti);
      // Zero leaves the borders as the table made them.
      if (Reunat) solu->SetBorderBits(Reunat);
      if (Vuorottele && ryhma % 2 == 0) solu->SetBackColor(PaaRaportitVarjo);
    }
  }
}

// The heading text is looked up by its number, with the Finnish text as the default. Eteen is put
// in front of the translation, so an indent stays the same in all languages.
TPaaRaportitSarake PaaRaportitOtsake(int32_t Nro, const char* Oletus, uint8_t Reunat = 0,
                                     const QString& Eteen = QString()) {
  return {Eteen + LocText(Nro, QString::fromUtf8(Oletus)), Reunat};
}

}  // namespace

// Without a session, or with an empty reply, the method ends quietly and no printout window opens.
void TIsoPaaruutu::TulostaSMTPRaportti() {
  TVuDerovuTalk* talk = FSession.get();
  if (!talk) return;
  const QByteArray paketti = talk->HaeSMTPRaportti();
  if (paketti.isEmpty()) return;
  TServerGrid grid;
  grid.SetDataString(paketti);
  TPaaRaportti r;
  r.Nimi = LocText(5666, QStringLiteral("SMTP-raportti"));
  r.Otsikko = LocText(5669, QStringLiteral("SMTP-tilaraportti")) + QStringLiteral(" ") + PaaRaportitNyt();
  r.Tilasto = true;
  r.HeaderRivit.push_back({PaaRaportitOtsake(60, "Koulu", 6), PaaRaportitOtsake(5665, "Palvelimen osoite", 14),
                           PaaRaportitOtsake(5664, "Palvelimen portti", 14), PaaRaportitOtsake(5663, "Aktiivinen", 14),
                           PaaRaportitOtsake(5662, "Viestien lkm", 14), PaaRaportitOtsake(5661, "Tila", 14),
                           PaaRaportitOtsake(5660, "Viimeinen viesti", 12)});
  // The grid is captured by reference, which holds because PaaRaportitTulosta calls the function
  // before it returns.
  PaaRaportitTulosta(this, r, [&grid](TTulostusTauluSelkar& t) { PaaRaportitSolut(t, grid, false, 15); });
}

void TIsoPaaruutu::TulostaSMSRaportti() {
  TVuDerovuTalk* talk = FSession.get();
  if (!talk) return;
  const QByteArray paketti = talk->HaeSMPPRaportti();
  if (paketti.isEmpty()) return;
  TServerGrid grid;
  grid.SetDataString(paketti);
  TPaaRaportti r;
  r.Suunta = vpoLandscape;
  r.Nimi = LocText(5659, QStringLiteral("SMS-raportti"));
  r.Otsikko = LocText(5668, QStringLiteral("SMS-tilaraportti")) + QStringLiteral(" ") + PaaRaportitNyt();
  r.Tilasto = true;
  r.MarginFromHeader = 100;
  r.HeaderRivit.push_back({PaaRaportitOtsake(60, "Koulu"), PaaRaportitOtsake(5665, "Palvelimen osoite"),
                           PaaRaportitOtsake(5664, "Palvelimen portti"), PaaRaportitOtsake(5663, "Aktiivinen"),
                           PaaRaportitOtsake(5662, "Viestien lkm"), PaaRaportitOtsake(5658, "Odottavien lkm"),
                           PaaRaportitOtsake(5661, "Tila"), PaaRaportitOtsake(5660, "Viimeinen viesti")});
  // The second heading row describes the message rows under each school. The indent sets its
  // captions apart from the school's own headings above them.
  const QString sisennys(7, QLatin1Char(' '));
  // The blank first and last cells carry the same border bits as the others, so the line runs
  // under all eight columns.
  r.HeaderRivit.push_back({{QStringLiteral(" "), 4},
                           PaaRaportitOtsake(266, "Korttinumero", 4, sisennys),
                           PaaRaportitOtsake(5657, "GSM-numero", 4, sisennys),
                           PaaRaportitOtsake(5656, "Lähetysaika", 4, sisennys),
                           PaaRaportitOtsake(5655, "Vanhenemisaika", 4, sisennys),
                           PaaRaportitOtsake(5654, "Lähetetty", 4, sisennys),
                           PaaRaportitOtsake(5653, "Poistettu", 4, sisennys),
                           {QStringLiteral(" "), 4}});
  // Shading separates the schools here instead of cell borders: a school's row begins a group and
  // the rows with an empty first column stay in it.
  PaaRaportitTulosta(this, r, [&grid](TTulostusTauluSelkar& t) { PaaRaportitSolut(t, grid, true, 0); });
}

void TIsoPaaruutu::SMTPTilarapMenuItemClick(TObject*) { TulostaSMTPRaportti(); }

void TIsoPaaruutu::SMStilaraporttiMenuttemClick(TObject*) { TulostaSMSRaportti(); }

void TIsoPaaruutu::TulostaSignRaportti() {
  TVuDerovuTalk* talk = FSession.get();
  if (!talk) return;
  QString alkuTeksti;
  // Leaving either question unanswered ends the report without a message.
  if (!AskDate(LocText(4629, QStringLiteral("Aloituspäivämäärä")), alkuTeksti, this)) return;
  QString loppuTeksti;
  if (!AskDate(LocText(4628, QStringLiteral("Lopetuspäivämäärä")), loppuTeksti, this)) return;
  TDateTime alku = 0;
  TDateTime loppu = 0;
  // A date that cannot be read ends the report in the same quiet way as a cancelled question.
  try {
    alku = PvmTextToDate(alkuTeksti);
    loppu = PvmTextToDate(loppuTeksti);
  } catch (const Exception&) {
    return;
  }
  // Equal dates are accepted and give a report of one day; a start after the end is not sent to
  // the server.
  if (alku <= 0 || loppu <= 0 || alku > loppu) return;
  const QByteArray paketti = talk->HaeSignRaportti(alku, loppu);
  if (paketti.isEmpty()) return;
  TServerGrid grid;
  grid.SetDataString(paketti);
  TPaaRaportti r;
  r.Nimi = LocText(11644, QStringLiteral("Sähköisen allekirjoituksen tilaraportti")) + QStringLiteral("\n\r") +
           DateToPvmText(alku) + QStringLiteral(" - ") + DateToPvmText(loppu);
  r.Otsikko = r.Nimi;
  // One more column in the header than in the main grid, the same relation as in the defaults 9
  // and 8.
  r.HeaderSarakkeet = 4;
  r.MainSarakkeet = 3;
  r.HeaderMarginaalit = false;
  r.MarginFromHeader = 100;
  r.HeaderRivit.push_back({PaaRaportitOtsake(60, "Koulu", 14),
                           PaaRaportitOtsake(11646, "Keskeneräiset allekirjoituskutsut", 6),
                           PaaRaportitOtsake(11647, "Toteutuneet allekirjoituskutsut", 6)});
  PaaRaportitTulosta(this, r, [&grid](TTulostusTauluSelkar& t) { PaaRaportitSolut(t, grid, true, 0); });
}

void TIsoPaaruutu::TulostaVardaVirheraportti() {
  TVuDerovuTalk* talk = FSession.get();
  if (!talk) return;
  const std::unique_ptr<nlohmann::ordered_json> lista = talk->GetVardaErrorReport();
  // An empty list means no errors to report, so nothing is printed, just as when no list came.
  if (!lista || !lista->is_array() || lista->empty()) return;
  TPaaRaportti r;
  r.Nimi = LocText(12549, QStringLiteral("Varda-tiedonsiirron virheraportti"));
  r.Otsikko = r.Nimi + QStringLiteral(" ") + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:mm:ss"), Now());
  r.Tilasto = true;
  r.HeaderRivit.push_back({PaaRaportitOtsake(4180, "Kortti", 6), PaaRaportitOtsake(51, "Tyyppi", 6),
                           PaaRaportitOtsake(6955, "Virhe", 6)});
  PaaRaportitTulosta(this, r, [&lista](TTulostusTauluSelkar& t) {
    // Turns any JSON value into cell text. Strings are used as such, a number such as 42 is
    // written "42", and an object or array appears as its JSON. A missing key, a null or an entry
    // that is no object gives an empty cell, so one odd entry does not stop the printout.
    auto teksti = [](const nlohmann::ordered_json& o, const char* Avain) {
      if (!o.is_object()) return QString();
      const auto it = o.find(Avain);
      if (it == o.end() || it->is_null()) return QString();
      if (it->is_string()) return QString::fromStdString(it->get<std::string>());
      return QString::fromStdString(it->dump());
    };
    int rivi = 2;
    // The list has no groups, so each entry becomes one row of three cells in the order of the
    // headings.
    for (const auto& o : *lista) {
      t.AddSolu(rivi, 0, teksti(o, "id"));
      t.AddSolu(rivi, 1, teksti(o, "type"));
      t.AddSolu(rivi, 2, teksti(o, "error"));
      ++rivi;
    }
  });
}

/*
 * Matches the JPEG files of a folder tree to persons by file name and lets the user choose which
 * photos to import. The first FormShow runs it all: LueHenkilot reads the persons, HaeKuvat
 * matches the files, EtsiUniikit and EtsiKonfliktit divide the matches, and TaytaListat shows
 * them. The card number in the second column of TunnistetutList ties a row to the data, so
 * preview, permission and closing read it back from there. DoClose collects the accepted photos
 * into Tuotavat; nothing here writes them to the cards.
 */
#include "registry/cardeditor/MassaKuvantuontiFrm.h"

#include <QFileInfo>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SiirtoListBox.h"
#include "platform/Clipboard.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/ImageUtils.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace massakuvantuonti {

// Appended to a prepared name whose person has no photo permission.
const QString EiLupaMerkki = QStringLiteral("@^@");
// Stands between the parts of a person in the lookup result that LueHenkilot splits.
const QString Erotin = QStringLiteral(" ^=^ ");

bool Merkitty(const QString& Nimi) { return Nimi.endsWith(EiLupaMerkki); }
// A name without the mark comes back unchanged, so removing it twice does no harm.
QString IlmanMerkkia(const QString& Nimi) { return Merkitty(Nimi) ? Nimi.left(Nimi.size() - EiLupaMerkki.size()) : Nimi; }

// The file name without folder and extension; a run of underscores
// becomes one blank.
QString Valmisteltu(const QString& Polku) {
  QString n = QFileInfo(Polku).completeBaseName();
  // From the end towards the start, so a removal does not move characters still to be checked:
  // "Virtanen__Matti_7A.jpg" becomes "Virtanen Matti 7A".
  for (qsizetype i = n.size() - 1; i >= 0; --i) {
    if (n.at(i) != QLatin1Char('_')) continue;
    if (i > 0 && n.at(i - 1) == QLatin1Char('_'))
      n.remove(i, 1);
    else
      n[i] = QLatin1Char(' ');
  }
  return n;
}

bool OnKuvaPaate(const QString& Polku) {
  const QString p = QFileInfo(Polku).suffix().toLower();
  return p == QLatin1String("jpg") || p == QLatin1String("jpeg");
}

// The name with its last blank deleted.
QString IlmanViimeistaValia(const QString& Nimi) {
  // Joins a class written in two parts: "Virtanen Matti 7 A" becomes "Virtanen Matti 7A".
  const qsizetype i = Nimi.lastIndexOf(QLatin1Char(' '));
  if (i < 0) return Nimi;
  QString n = Nimi;
  n.remove(i, 1);
  return n;
}

TPikaHakuOsumat::const_iterator EtsiKortti(const TPikaHakuOsumat& Lista, int32_t Kortti) {
  // Gives the first entry of the card, or the end of the list passed in; the iterator is no longer
  // valid once that list changes.
  return std::find_if(Lista.begin(), Lista.end(), [Kortti](const TPikaHakuOsuma& o) { return o.Numero == Kortti; });
}

TLabel* Ohje(TComponent* Owner, TWinControl* Parent, const QString& Nimi) {
  auto* l = new TLabel(Owner);
  l->SetName(Nimi);
  l->SetAutoSize(false);
  l->SetWordWrap(true);
  l->SetAlign(alBottom);
  l->SetHeight(ScaleByDpi(30));
  l->SetParent(Parent);
  return l;
}

TGroupBox* Ryhma(TComponent* Owner, TWinControl* Parent, const QString& Nimi, TAlign Align, int Korkeus) {
  auto* g = new TGroupBox(Owner);
  g->SetName(Nimi);
  g->SetAlign(Align);
  // A height of 0 leaves the default, for groups whose alignment decides their height.
  if (Korkeus > 0) g->SetHeight(ScaleByDpi(Korkeus));
  g->SetParent(Parent);
  return g;
}

TSiirtoListBox* Lista(TComponent* Owner, TWinControl* Parent, const QString& Nimi, const QString& Toinen) {
  auto* l = new TSiirtoListBox(Owner);
  l->SetName(Nimi);
  l->SetAlign(alClient);
  l->SetParent(Parent);
  // Column widths are not set here; AsetaSarakkeet shares out the width once both lists exist.
  l->SetColCount(2);
  l->SetMultiSelect(true);
  l->Column(0)->SetCaption(LocText(5027, QStringLiteral("Sukunimi")) + QLatin1Char(' ') +
                           LocText(3358, QStringLiteral("Etunimi")) + QStringLiteral(" (") +
                           LocText(31, QStringLiteral("Luokka")) + QLatin1Char(')'));
  l->Column(1)->SetCaption(Toinen);
  return l;
}

TPopupMenu* Valikko(TComponent* Owner, const QString& Teksti, TNotifyEvent Toiminto) {
  auto* m = new TPopupMenu(Owner);
  // The menu and its item both belong to Owner, which frees them.
  auto* i = new TMenuItem(Owner);
  i->SetCaption(Teksti);
  i->OnClick = std::move(Toiminto);
  m->Items()->Add(i);
  return m;
}

}  // namespace massakuvantuonti

using namespace massakuvantuonti;

// ---------------------------------------------------------------------------
// Persons

bool TTunnistusHenkilo::TunnistaNimi(const QString& Kuvanimi, TKanta* TunnistusKanta) const {
  // Without a register a person of any register will do; HaeKuvat uses that to find pictures that
  // belong to another register.
  if (TunnistusKanta && TunnistusKanta != Kanta) return false;
  // A cheap test on the surname first, so the candidate names are built for few persons.
  if (!WildcardMatch(Kuvanimi, Suku + QLatin1Char('*'))) return false;
  // The file name must give surname, call name or first names, and class, in this order. The
  // candidates are the patterns of WildcardMatch, the prepared file name is the text.
  QStringList ehdokkaat{Suku + QLatin1Char(' ') + Kutsu + QLatin1Char(' ') + Lk,
                        Suku + QLatin1Char(' ') + Etu + QLatin1Char(' ') + Lk};
  // A class "7 A" is also tried as "7A". The opposite case, class "7A" and a file ending in "7 A",
  // is met below by deleting the last blank of the file name.
  if (Lk.contains(QLatin1Char(' '))) {
    QString lk = Lk;
    lk.remove(QLatin1Char(' '));
    ehdokkaat << Suku + QLatin1Char(' ') + Kutsu + QLatin1Char(' ') + lk
              << Suku + QLatin1Char(' ') + Etu + QLatin1Char(' ') + lk;
  }
  for (const QString& nimi : {Kuvanimi, IlmanViimeistaValia(Kuvanimi)})
    for (const QString& e : ehdokkaat)
      if (WildcardMatch(nimi, e)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The window

TMassaKuvantuontiRuutu::TMassaKuvantuontiRuutu(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("MassaKuvantuontiRuutu"));
  SetCaption(LocText(7387, QStringLiteral("Kuvien massatuonti")));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(720), ScaleByDpi(620));

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetCaption(QString());
  AlaPaneeli->SetBevelOuter(bvNone);
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetHeight(ScaleByDpi(41));
  AlaPaneeli->SetParent(this);
  auto nappi = [this](const QString& Nimi, int Oikealta, const QString& Teksti) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetCaption(Teksti);
    // Measured from the right edge, so the panel must already have its width: 200 puts the left
    // edge 200 scaled pixels from it, and the right anchor keeps the distance.
    b->SetBounds(AlaPaneeli->Width() - ScaleByDpi(Oikealta), ScaleByDpi(8), ScaleByDpi(90), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akTop, akRight});
    b->SetParent(AlaPaneeli);
    return b;
  };
  TuoKantaanBtn = nappi(QStringLiteral("TuoKantaanBtn"), 200, LocText(6839, QStringLiteral("Tallenna")));
  TuoKantaanBtn->OnClick = [this](TObject* s) { TuoKantaanBtnClick(s); };
  CancelBtn = nappi(QStringLiteral("CancelBtn"), 100, LocText(2765, QStringLiteral("Hylkää")));
  CancelBtn->OnClick = [this](TObject* s) { CancelBtnClick(s); };
  // The Esc key then works as this button and leads to the question in DoClose.
  CancelBtn->SetCancel(true);

  TunnistetutGb = Ryhma(this, this, QStringLiteral("TunnistetutGb"), alTop, 270);
  TunnistetutGb->SetCaption(LocText(7385, QStringLiteral("Tunnistettuja:")));
  TiedotGroupBox = Ryhma(this, TunnistetutGb, QStringLiteral("TiedotGroupBox"), alRight, 0);
  TiedotGroupBox->SetWidth(ScaleByDpi(160));
  TiedotGroupBox->SetCaption(QString());
  Kuva = new TImage32(this);
  Kuva->SetName(QStringLiteral("Kuva"));
  Kuva->SetColor(clWhite);
  Kuva->SetParent(TiedotGroupBox);
  // Centred in the group box, a little lowered. The size must be set before TyhjennaKuva and the
  // other drawing methods run, as they make the bitmap as large as the control.
  Kuva->SetBounds((TiedotGroupBox->ClientWidth() - ScaleByDpi(PhotoWidth())) / 2,
                  (TiedotGroupBox->ClientHeight() - ScaleByDpi(PhotoHeight())) / 2 + ScaleByDpi(5),
                  ScaleByDpi(PhotoWidth()), ScaleByDpi(PhotoHeight()));
  Kuva->SetAnchors(TAnchors{});
  Kuva->OnDblClick = [this](TObject* s) { KuvaDblClick(s); };
  OhjePaneeli = new TPanel(this);
  OhjePaneeli->SetName(QStringLiteral("OhjePaneeli"));
  OhjePaneeli->SetCaption(QString());
  OhjePaneeli->SetBevelOuter(bvNone);
  OhjePaneeli->SetAlign(alBottom);
  OhjePaneeli->SetHeight(ScaleByDpi(32));
  OhjePaneeli->SetParent(TunnistetutGb);
  OhjeTeksti = Ohje(this, OhjePaneeli, QStringLiteral("OhjeTeksti"));
  // Replaces the bottom alignment Ohje gives: here the text has a panel of its own to fill.
  OhjeTeksti->SetAlign(alClient);
  OhjeTeksti->SetCaption(LocText(4470, QStringLiteral("Poista luettelosta ne tiedot, joita et halua vastaanottaa. "
                                                      "Maalaa poistettavat tiedot ja paina Delete-näppäintä.")));
  TunnistetutList = Lista(this, TunnistetutGb, QStringLiteral("TunnistetutList"),
                          LocText(266, QStringLiteral("Korttinumero")));
  TunnistetutList->Column(1)->SetDataType(dtNumero);
  TunnistetutList->Lista()->OnClick = [this](TObject* s) { TunnistetutListClick(s); };
  // Deleting takes rows from the list box alone; UniikitTunnistetut keeps its entries, and DoClose
  // goes by the rows that are left.
  TunnistetutList->OnDelete = [this](TObject*) { TunnistetutPoistettu(); };

  AlaPaneeli->SetAlign(alBottom);
  ConflictsGb = Ryhma(this, this, QStringLiteral("ConflictsGb"), alBottom, 140);
  // Placed directly above the button panel, so that the two bottom-aligned controls stack in this
  // order.
  ConflictsGb->SetTop(ClientHeight() - AlaPaneeli->Height() - ConflictsGb->Height());
  ConflictsGb->SetCaption(LocText(7393, QStringLiteral("Konfliktit:")));
  OhjeTeksti3 = Ohje(this, ConflictsGb, QStringLiteral("OhjeTeksti3"));
  OhjeTeksti3->SetCaption(LocText(7401, QStringLiteral("Luettelossa on kuvat, joita ei voi tunnistaa luotettavasti, "
                                                       "esim. samannimisiä oppilaita.")));
  ConflictsList = new TListBox(this);
  ConflictsList->SetName(QStringLiteral("ConflictsList"));
  ConflictsList->SetAlign(alClient);
  ConflictsList->SetParent(ConflictsGb);

  TunnistamattomatGb = Ryhma(this, this, QStringLiteral("TunnistamattomatGb"), alClient, 0);
  TunnistamattomatGb->SetCaption(LocText(7392, QStringLiteral("Tunnistamattomat:")));
  OhjeTeksti2 = Ohje(this, TunnistamattomatGb, QStringLiteral("OhjeTeksti2"));
  OhjeTeksti2->SetCaption(LocText(7400, QStringLiteral("Tunnistamattomia ei tuoda Selkariin. Sinisellä merkityt "
                                                       "löytyivät toisesta rekisteristä.")));
  TunnistamattomatList = Lista(this, TunnistamattomatGb, QStringLiteral("TunnistamattomatList"),
                               LocText(7384, QStringLiteral("Tiedostopolku")));
  // Nothing to delete among the unidentified.
  TunnistamattomatList->OnDelClick = [](TObject*) {};
  TunnistamattomatList->Lista()->OnClick = [this](TObject* s) { TunnistamattomatListClick(s); };

  const QString kopioi = LocText(5148, QStringLiteral("Kopioi luettelo leikepöydälle"));
  // The list itself is passed on as Sender, because KopioiLuettelo tells by it which content to
  // copy.
  TunnistamattomatMenu = Valikko(this, kopioi, [this](TObject*) { KopioiLuettelo(TunnistamattomatList); });
  TunnistamattomatList->Lista()->SetPopupMenu(TunnistamattomatMenu);
  ConflictsMenu = Valikko(this, kopioi, [this](TObject*) { KopioiLuettelo(ConflictsList); });
  ConflictsList->SetPopupMenu(ConflictsMenu);

  AsetaSarakkeet();
  TyhjennaKuva();
}

void TMassaKuvantuontiRuutu::AsetaSarakkeet() {
  // Resize can come while the constructor is still running, before the lists are made.
  if (!TunnistetutList || !TunnistamattomatList) return;
  const int leveys = TunnistetutList->Width();
  // Multiplied before dividing, as this is integer arithmetic: a width of 400 gives 300 and 80,
  // and 20 is left over.
  TunnistetutList->Column(0)->SetWidth(leveys * 75 / 100);
  TunnistetutList->Column(1)->SetWidth(leveys * 20 / 100);
  // The path takes what the name leaves.
  const int toinen = TunnistamattomatList->Width();
  TunnistamattomatList->Column(0)->SetWidth(toinen * 35 / 100);
  TunnistamattomatList->Column(1)->SetWidth(toinen * 62 / 100);
  TunnistetutList->WidthChanged();
  TunnistamattomatList->WidthChanged();
}

void TMassaKuvantuontiRuutu::Resize() {
  TForm::Resize();
  AsetaSarakkeet();
}

TMassaKuvantuontiRuutu::~TMassaKuvantuontiRuutu() = default;

void TMassaKuvantuontiRuutu::SetKanta(TKanta* Value) {
  // Set this before the window is first shown: the matching uses the register then and is not
  // repeated. With no register HaeKuvat accepts persons of all the registers read.
  FKanta = Value;
  QString nimi;
  if (Value) {
    TClientKannat* kannat = ClientKannat();
    const int32_t kieli = kannat ? kannat->Kieli() : 0;
    // Languages 1 to 4 have a localised register name; any other value gets the plain one.
    nimi = kieli > 0 && kieli <= 4 ? Value->LokalisoituRekisteriNimi(kieli) : Value->RekisteriNimi();
  }
  SetCaption(LocText(7387, QStringLiteral("Kuvien massatuonti")) + QStringLiteral(" - ") + nimi);
}

void TMassaKuvantuontiRuutu::DoShow() {
  // The lists are filled before the base class goes on with showing the window.
  FormShow();
  TForm::DoShow();
}

void TMassaKuvantuontiRuutu::FormShow() {
  if (FHaettu) return;
  // Set before the work starts, so that another show, even one during the message box of HaeKuvat,
  // does not read the files again.
  FHaettu = true;
  TCursorScope odotus;
  // The menu is made here and nowhere else, so FSalliLupaMuutos must be set before the first show.
  if (FSalliLupaMuutos) {
    TunnistetutMenu =
        Valikko(this, LocText(7403, QStringLiteral("Salli kuvan käyttö koulutoimen sisäisessä käytössä.")),
                [this](TObject*) { SalliKuvanKaytto(); });
    TunnistetutList->Lista()->SetPopupMenu(TunnistetutMenu);
  }
  HaeKuvat();
  TaytaListat();
  AsetaSarakkeet();
  // Taken after TaytaListat, which may have made the window lower by hiding empty groups; taken
  // earlier, the limit would be too high.
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
  TuoKantaanBtn->SetEnabled(!UniikitTunnistetut.empty());
}

// ---------------------------------------------------------------------------
// Persons and files

void TMassaKuvantuontiRuutu::LueHenkilot() {
  FOppilaatOpettajat.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  // Without a session no persons are read, and every picture then ends up unidentified.
  if (!talk || !kannat) return;
  for (const char* nimi : {"OppHenk", "OptHenk", "Henkilokunta"}) {
    TKanta* kanta = kannat->FindRekByName(QLatin1String(nimi));
    if (!kanta) continue;
    // Students have five parts: permission, surname, first names, call name and class. The others
    // have four, and theirs starts with a constant 1, so staff count as having given permission.
    const bool opiskelijat = qstrcmp(nimi, "OppHenk") == 0;
    const QString lauseke =
        opiskelijat ? QStringLiteral("#N1723&\"^=^\"&K2&\"^=^\"&K3&\"^=^\"&K4&\"^=^\"&K8^K2")
                    : QStringLiteral("\"1 ^=^\"&K2&\"^=^\"&K3&\"^=^\"&K5");
    TPikaHakuOsumat osumat;
    talk->HaeHaku(kanta->Nimi(), QStringLiteral("K1=%B0% AND K2<>\"\""), lauseke, osumat);
    for (const TPikaHakuOsuma& o : osumat) {
      // Each part of the expression, the last one taking the rest.
      const QStringList osat = o.Nimi.split(Erotin);
      // A part the reply lacks reads as empty instead of going past the end of the list.
      auto osa = [&osat](int i) { return i < osat.size() ? osat.at(i) : QString(); };
      auto h = std::make_unique<TTunnistusHenkilo>();
      h->Lupa = osa(0) == QLatin1String("1");
      h->Suku = osa(1);
      h->Etu = osa(2);
      // The call name is the last part of the others' expression.
      h->Kutsu = opiskelijat ? osa(3) : osat.mid(3).join(Erotin);
      // "Matti Juhani" without a call name gives "Matti"; a single first name needs no substitute,
      // as TunnistaNimi tries the first names too.
      if (h->Kutsu.isEmpty() && h->Etu.contains(QLatin1Char(' '))) h->Kutsu = h->Etu.section(QLatin1Char(' '), 0, 0);
      // Staff have no class, so their picture files must carry this fixed word in its place.
      h->Lk = opiskelijat ? osat.mid(4).join(Erotin) : QStringLiteral("HENKILÖKUNTA");
      // Windows file names cannot hold a colon, so class "7:A" is compared as "7 A", and in
      // TunnistaNimi also as "7A".
      h->Lk.replace(QLatin1Char(':'), QLatin1Char(' '));
      h->Numero = o.Numero;
      h->Kanta = kanta;
      FOppilaatOpettajat.push_back(std::move(h));
    }
  }
}

void TMassaKuvantuontiRuutu::HaeKuvat() {
  LueHenkilot();
  Kuvatiedostot.clear();
  Tunnistetut.clear();
  VaaraRekisteri.clear();
  EiLupaa.clear();
  Tunnistamattomat.clear();
  FTiedostoja = 0;
  int liianIsoja = 0;
  const std::unique_ptr<TSafeStringList> tiedostot = ListFolderTree(FPolku);
  // The condition also covers a missing file list: then no round is run.
  for (int i = 0; tiedostot && i < tiedostot->Count(); ++i) {
    const QString polku = tiedostot->Get(i);
    const QFileInfo tieto(polku);
    if (!tieto.isFile() || !OnKuvaPaate(polku)) continue;
    // Too large files are counted for the message at the end and appear in none of the lists.
    if (tieto.size() > PhotoMaxBytes()) {
      ++liianIsoja;
      continue;
    }
    ++FTiedostoja;
    const QString nimi = Valmisteltu(polku);
    bool loytyi = false;
    // The search does not stop at the first match: a picture that fits two persons gives an entry
    // for each.
    for (const auto& h : FOppilaatOpettajat) {
      if (!h->TunnistaNimi(nimi, FKanta)) continue;
      loytyi = true;
      // Kuvatiedostot and Tunnistetut grow together, so the same index means the same match in
      // both; EtsiKonfliktit depends on it.
      Kuvatiedostot.push_back({h->Numero, polku});
      Tunnistetut.push_back({h->Numero, h->Lupa ? nimi : nimi + EiLupaMerkki});
      if (!h->Lupa) EiLupaa.push_back({h->Numero, h->Nimi()});
    }
    if (loytyi) continue;
    // The picture fits nobody in the chosen register. Matches elsewhere do not identify it; they
    // only make TaytaListat colour its row blue.
    for (const auto& h : FOppilaatOpettajat)
      if (h->TunnistaNimi(nimi, nullptr)) VaaraRekisteri.push_back({h->Numero, nimi});
    // Two strings for each picture, the name and then the path; TaytaListat steps through them in
    // pairs.
    Tunnistamattomat << nimi << polku;
  }
  // Both divide the finished Tunnistetut, so they must come after the loop.
  EtsiUniikit();
  EtsiKonfliktit();
  if (liianIsoja > 0)
    ShowMessageBox(Format(LocText(9892, QStringLiteral("Polusta löytyi %d kpl tiedostokooltaan liian isoa kuvaa.")),
                          {liianIsoja}),
                   LocText(4101, QStringLiteral("Huom")), MB_OK | MB_ICONINFORMATION);
}

namespace massakuvantuonti {

// Entries sharing a card or a stored name (case aside) with another entry.
std::vector<bool> Liittyvat(const TPikaHakuOsumat& Lista) {
  // Cards 10, 10 and 12 with three different names give true, true, false. The inner loop ends at
  // the first relation found, but the work still grows with the square of the list.
  std::vector<bool> r(Lista.size(), false);
  for (size_t i = 0; i < Lista.size(); ++i)
    for (size_t j = 0; j < Lista.size() && !r[i]; ++j)
      r[i] = i != j && (Lista[i].Numero == Lista[j].Numero ||
                        Lista[i].Nimi.compare(Lista[j].Nimi, Qt::CaseInsensitive) == 0);
  return r;
}

}  // namespace massakuvantuonti

QString TMassaKuvantuontiRuutu::KuvanPolku(int32_t Kortti) const {
  // Gives the first path of the card. That is enough for the unique matches, whose card occurs
  // once in the list.
  const auto it = EtsiKortti(Kuvatiedostot, Kortti);
  return it != Kuvatiedostot.end() ? it->Nimi : QString();
}

void TMassaKuvantuontiRuutu::EtsiUniikit() {
  UniikitTunnistetut.clear();
  UniikitKuvatiedostot.clear();
  // The same marks as in EtsiKonfliktit, used the other way round: each match ends up in exactly
  // one of the two results.
  const std::vector<bool> liittyvat = Liittyvat(Tunnistetut);
  for (size_t i = 0; i < Tunnistetut.size(); ++i) {
    if (liittyvat[i]) continue;
    UniikitTunnistetut.push_back(Tunnistetut[i]);
    UniikitKuvatiedostot.push_back({Tunnistetut[i].Numero, KuvanPolku(Tunnistetut[i].Numero)});
  }
}

void TMassaKuvantuontiRuutu::EtsiKonfliktit() {
  Konfliktit.clear();
  const std::vector<bool> liittyvat = Liittyvat(Tunnistetut);
  for (size_t i = 0; i < Tunnistetut.size(); ++i) {
    if (!liittyvat[i]) continue;
    auto k = std::make_unique<TKonflikti>();
    // The lookup cannot fail, as the card comes from the same list.
    k->Nimi = IlmanMerkkia(EtsiKortti(Tunnistetut, Tunnistetut[i].Numero)->Nimi);
    // Taken by index, not by card: with two pictures for one card a search by card would give the
    // first path twice.
    k->Polku = Kuvatiedostot[i].Nimi;
    k->Tunniste = k->Polku;
    k->SetNumero(Tunnistetut[i].Numero);
    Konfliktit.push_back(std::move(k));
  }
}

// ---------------------------------------------------------------------------
// The lists

void TMassaKuvantuontiRuutu::TaytaTunnistetut() {
  TunnistetutList->ClearLines();
  // Counted again from zero, so a refill does not add to the old number.
  FEiLuvallisia = 0;
  int32_t rivi = 0;
  for (const TPikaHakuOsuma& o : UniikitTunnistetut) {
    const bool ilmanLupaa = Merkitty(o.Nimi);
    if (ilmanLupaa) ++FEiLuvallisia;
    const TColor vari = ilmanLupaa ? clRed : clBlack;
    // Rows are numbered from 1.
    ++rivi;
    TunnistetutList->Add(rivi, 0, IlmanMerkkia(o.Nimi), vari);
    // This number is the key other methods read back with toInt, so the column must hold the plain
    // card number.
    TunnistetutList->Add(rivi, 1, QString::number(o.Numero), vari);
  }
  TunnistetutGb->SetCaption(LocText(7385, QStringLiteral("Tunnistettuja:")) + QLatin1Char(' ') +
                            QString::number(UniikitTunnistetut.size()));
}

void TMassaKuvantuontiRuutu::TaytaListat() {
  TaytaTunnistetut();
  TunnistamattomatList->ClearLines();
  // Index 4 is the third pair and goes to row 3.
  for (int i = 0; i + 1 < Tunnistamattomat.size(); i += 2) {
    const QString& nimi = Tunnistamattomat.at(i);
    // Compared by the prepared name, which HaeKuvat stored in both lists.
    const bool sininen = std::any_of(VaaraRekisteri.begin(), VaaraRekisteri.end(),
                                     [&nimi](const TPikaHakuOsuma& o) { return o.Nimi == nimi; });
    const TColor vari = sininen ? clBlue : clBlack;
    TunnistamattomatList->Add(i / 2 + 1, 0, nimi, vari);
    TunnistamattomatList->Add(i / 2 + 1, 1, Tunnistamattomat.at(i + 1), vari);
  }
  TunnistamattomatGb->SetCaption(LocText(7392, QStringLiteral("Tunnistamattomat:")) + QLatin1Char(' ') +
                                 QString::number(Tunnistamattomia()));
  ConflictsList->Clear();
  for (const auto& k : Konfliktit) ConflictsList->Items()->Add(k->Nimi + QStringLiteral(" - ") + k->Polku);
  ConflictsGb->SetCaption(LocText(7393, QStringLiteral("Konfliktit:")) + QLatin1Char(' ') +
                          QString::number(Konfliktit.size()));
  // Each hidden group takes its height off the window, so a second call would shrink it again;
  // FormShow makes sure there is one.
  if (Konfliktit.empty()) {
    ConflictsGb->SetVisible(false);
    SetHeight(Height() - ConflictsGb->Height());
  }
  if (Tunnistamattomat.isEmpty()) {
    // The identified group takes the room the unidentified leave.
    const int pois = TunnistamattomatGb->Height();
    TunnistamattomatGb->SetVisible(false);
    SetHeight(Height() - pois);
  }
}

void TMassaKuvantuontiRuutu::TunnistetutPoistettu() {
  TunnistetutGb->SetCaption(LocText(7385, QStringLiteral("Tunnistettuja:")) + QLatin1Char(' ') +
                            QString::number(TunnistetutList->LineCount()));
  // Counted from the rows on the screen, since the underlying list does not follow deletions.
  TuoKantaanBtn->SetEnabled(TunnistetutList->LineCount() > 0);
  TyhjennaKuva();
}

// ---------------------------------------------------------------------------
// The preview

void TMassaKuvantuontiRuutu::TyhjennaKuva() {
  TBitmap32* b = Kuva->Bitmap();
  // The bitmap follows the control's size and is filled with opaque white.
  b->SetSize(Kuva->Width(), Kuva->Height());
  b->Clear(0xFFFFFFFFu);
  // State 0 is a picture or an empty preview, -1 a missing permission, -2 a missing file.
  // KuvaDblClick acts on -1.
  FKuvaTila = 0;
  Kuva->Invalidate();
}

void TMassaKuvantuontiRuutu::NaytaTeksti(const QString& Teksti) {
  TBitmap pohja(Kuva->Width(), Kuva->Height());
  TCanvas* c = pohja.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, pohja.Width(), pohja.Height()));
  c->Font()->Assign(*Font());
  c->Font()->SetColor(clBlack);
  TRect r(ScaleByDpi(4), 0, pohja.Width() - ScaleByDpi(4), pohja.Height());
  // DT_CALCRECT draws nothing and changes the rectangle it gets, so the measuring is done on a
  // copy.
  TRect mitta = r;
  const int korkeus = c->DrawText(Teksti, mitta, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  // Word-broken text cannot be centred vertically by DrawText itself, so the top is worked out:
  // 130 high with 50 of text starts at 40. Text taller than the area starts at 0.
  r.Top = std::max(0, (pohja.Height() - korkeus) / 2);
  c->DrawText(Teksti, r, DT_CENTER | DT_WORDBREAK);
  // The state is not touched here; the caller sets FKuvaTila after the text.
  Kuva->Bitmap()->Assign(pohja);
  Kuva->Invalidate();
}

void TMassaKuvantuontiRuutu::LataaKuva(const QString& Tiedosto) {
  TBitmap32 lahde;
  try {
    lahde.LoadFromFile(Tiedosto);
  } catch (const Exception&) {
    // A file that is no readable picture leaves the preview empty, without a message.
    TyhjennaKuva();
    return;
  }
  // Scaled down to fit, proportions kept, centred on white.
  const int W = Kuva->Width(), H = Kuva->Height();
  TBitmap32* b = Kuva->Bitmap();
  b->SetSize(W, H);
  b->Clear(0xFFFFFFFFu);
  int w = lahde.Width(), h = lahde.Height();
  if (w > W || h > H) {
    // The smaller ratio makes both sides fit: 400 x 400 into 100 x 130 gives 0.25, so 100 x 100
    // with 15 left above and below. A picture that already fits is not enlarged.
    const double s = std::min(static_cast<double>(W) / w, static_cast<double>(H) / h);
    // A very long and narrow picture could round down to 0; at least one pixel is kept.
    w = std::max(1, static_cast<int>(w * s));
    h = std::max(1, static_cast<int>(h * s));
  }
  TBitmap32 sovitettu(w, h);
  if (w == lahde.Width() && h == lahde.Height())
    sovitettu.Assign(lahde);
  else
    ResampleLanczos(lahde, sovitettu);
  const int x0 = (W - w) / 2, y0 = (H - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->SetPixelS(x0 + x, y0 + y, sovitettu.Pixel(x, y));
  Kuva->Invalidate();
}

void TMassaKuvantuontiRuutu::NaytaEsikatselu(bool Tunnistetut) {
  // The parameter hides the member list of the same name in this method.
  TSiirtoListBox* l = Tunnistetut ? TunnistetutList : TunnistamattomatList;
  const int valittu = l->GetValittu();
  // Exactly one selected row is previewed; none or several empty the preview.
  if (valittu < 0 || l->GetNextValittu() >= 0) {
    TyhjennaKuva();
    return;
  }
  // The selection is a position in the list, while Get wants the row's own index. The two can
  // differ, so the position is converted first.
  const int32_t rivi = l->GetRiviIndex(valittu);
  const int32_t kortti = Tunnistetut ? l->Get(rivi, 1).toInt() : 0;
  // Tested before the file is looked up, so a photo without permission is not shown. Unidentified
  // rows have card 0 and pass by this test.
  if (kortti != 0 && EtsiKortti(EiLupaa, kortti) != EiLupaa.end()) {
    NaytaTeksti(Format(LocText(7101, QStringLiteral("Opiskelijalta puuttuu lupa kuvan tallentamiseen \"%s\".")),
                       {LocText(7100, QStringLiteral("Kuvan käyttölupa koulutoimen sisäisessä käytössä"))}));
    FKuvaTila = -1;
    return;
  }
  QString tiedosto;
  if (Tunnistetut) {
    const auto it = EtsiKortti(UniikitKuvatiedostot, kortti);
    if (it != UniikitKuvatiedostot.end()) tiedosto = it->Nimi;
  } else {
    // For an unidentified row the second column holds the path itself.
    tiedosto = l->Get(rivi, 1);
  }
  if (QFileInfo(tiedosto).isFile()) {
    LataaKuva(tiedosto);
    FKuvaTila = 0;
  } else {
    NaytaTeksti(Format(LocText(4909, QStringLiteral("Tiedostoa %s ei löydy!!")), {tiedosto}));
    FKuvaTila = -2;
  }
}

void TMassaKuvantuontiRuutu::TunnistetutListClick(TObject*) {
  // One selection at a time over both lists, so the preview belongs to the row just clicked.
  TunnistamattomatList->Lista()->ClearSelection();
  NaytaEsikatselu(true);
}

void TMassaKuvantuontiRuutu::TunnistamattomatListClick(TObject*) {
  TunnistetutList->Lista()->ClearSelection();
  NaytaEsikatselu(false);
}

void TMassaKuvantuontiRuutu::KuvaDblClick(TObject*) {
  // A double click grants the permission just where its absence is being shown and changes are
  // allowed.
  if (FKuvaTila != -1 || !FSalliLupaMuutos) return;
  SalliKuvanKaytto();
  // Drawn again from the current data: the photo after a successful save, the same text after a
  // refused one.
  NaytaEsikatselu(true);
}

// ---------------------------------------------------------------------------
// The photo permission

void TMassaKuvantuontiRuutu::SalliKuvanKaytto() {
  // The permission is a field of the student register, so for other registers nothing is done.
  if (!FSalliLupaMuutos || !FKanta || FKanta->Nimi().compare(QLatin1String("opphenk"), Qt::CaseInsensitive) != 0)
    return;
  TMuutokset muutokset;
  muutokset.SetKanta(FKanta);
  std::vector<int32_t> kortit;
  for (int r = TunnistetutList->GetValittu(); r >= 0; r = TunnistetutList->GetNextValittu()) {
    const int32_t kortti = TunnistetutList->Get(TunnistetutList->GetRiviIndex(r), 1).toInt();
    if (kortti <= 0) continue;
    kortit.push_back(kortti);
    // The card must be set before its change is added, as one set of changes carries all the
    // selected cards.
    muutokset.SetKortti(kortti);
    // LueHenkilot takes the same "1" as a given permission.
    muutokset.AddMuutos(1723, QByteArrayLiteral("1"), MuutosIgnore);
  }
  if (kortit.empty()) return;
  // Saved at once, whatever becomes of the import. A refused save grants nothing:
  // the rows stay as they were and the server's reasons are shown.
  if (muutokset.Save(false) == 0) {
    muutokset.NaytaViestit();
    return;
  }
  for (int32_t kortti : kortit) {
    // Removed for each card wherever it occurs; with the mark gone from the name below, DoClose no
    // longer leaves the card out.
    EiLupaa.erase(std::remove_if(EiLupaa.begin(), EiLupaa.end(),
                                 [kortti](const TPikaHakuOsuma& o) { return o.Numero == kortti; }),
                  EiLupaa.end());
    for (TPikaHakuOsuma& o : UniikitTunnistetut)
      if (o.Numero == kortti) o.Nimi = IlmanMerkkia(o.Nimi);
  }
  // The rows in place (deleted rows stay deleted), black now.
  FEiLuvallisia = 0;
  for (int r = 0; r < TunnistetutList->LineCount(); ++r) {
    const int32_t rivi = TunnistetutList->GetRiviIndex(r);
    const int32_t kortti = TunnistetutList->Get(rivi, 1).toInt();
    if (EtsiKortti(EiLupaa, kortti) != EiLupaa.end()) {
      ++FEiLuvallisia;
    } else if (std::find(kortit.begin(), kortit.end(), kortti) != kortit.end()) {
      // The text is written back as it was; what changes is the colour.
      TunnistetutList->Add(rivi, 0, TunnistetutList->Get(rivi, 0), clBlack);
      TunnistetutList->Add(rivi, 1, TunnistetutList->Get(rivi, 1), clBlack);
    }
  }
  TunnistetutList->Invalidate();
}

// ---------------------------------------------------------------------------
// Copying and closing

void TMassaKuvantuontiRuutu::KopioiLuettelo(TObject* Sender) {
  QStringList rivit;
  if (Sender == ConflictsList) {
    rivit << QStringLiteral("Konfliktit:");
    for (int i = 0; i < ConflictsList->Count(); ++i) rivit << ConflictsList->Items()->Get(i);
  } else {
    // Copied from the data rather than from the list box, so each name and each path gets a line
    // of its own.
    rivit << QStringLiteral("Tunnistamattomat:") << Tunnistamattomat;
  }
  Clipboard()->SetAsText(rivit.join(QStringLiteral("\r\n")));
}

void TMassaKuvantuontiRuutu::TuoKantaanBtnClick(TObject*) {
  const int vastaus = ShowMessageBox(
      LocText(7402, QStringLiteral("Kuvien massatuonti korvaa jokaisessa tunnistetussa kortissa mahdollisesti jo olevan "
                                   "kuvan. Toiminnon voi perua ainoastaan palauttamalla varmuuskopion. Haluatko varmasti "
                                   "jatkaa?")),
      LocText(5121, QStringLiteral("Vahvista tallennus")), MB_YESNO | MB_ICONWARNING);
  if (vastaus != IDYES) return;
  // Set before the modal result: DoClose tells by it an accepted import from a cancelled one.
  FClickOk = true;
  SetModalResult(mrOk);
}

// Goes through DoClose like any other way of closing, so the question is asked there.
void TMassaKuvantuontiRuutu::CancelBtnClick(TObject*) { Close(); }

void TMassaKuvantuontiRuutu::DoClose(TCloseAction& Action) {
  if (!FClickOk) {
    const int vastaus = ShowMessageBox(LocText(4478, QStringLiteral("Haluatko keskeyttää tiedonsiirron?")),
                                       LocText(4477, QStringLiteral("Haluatko varmasti lopettaa?")),
                                       MB_YESNO | MB_ICONQUESTION);
    if (vastaus != IDYES) {
      // caNone keeps the window open, and the base class is not called.
      Action = caNone;
      return;
    }
  } else {
    // Built from the rows left in the list, so what the user deleted is not imported.
    Tuotavat.clear();
    for (int r = 0; r < TunnistetutList->LineCount(); ++r) {
      const int32_t kortti = TunnistetutList->Get(TunnistetutList->GetRiviIndex(r), 1).toInt();
      const auto it = EtsiKortti(UniikitTunnistetut, kortti);
      // A name still marked has no permission: its row may stay in the list, but its photo is not
      // passed on.
      if (it == UniikitTunnistetut.end() || Merkitty(it->Nimi)) continue;
      // The card and the path of its file; the card is unique here, so the path is the one matched
      // to it.
      Tuotavat.push_back({kortti, KuvanPolku(kortti)});
    }
  }
  TForm::DoClose(Action);
}

// What the cell property panel opens for a content: the search-line
// dialogs, the cross-reference dialog, the memo's popup with the ready data
// definitions, the saved conditions, and the course types.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "platform/CheckLst.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/search/hakuform.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"

namespace {

// Stands alone in a cell's type list when FSamaKurType is ticked: ValitutTyypit writes it as the
// sole entry, and TaytaTyypit recognises it only when the list holds exactly that one entry.
const QString kSama = QStringLiteral("#SAME#");
// A course-type hit comes as one string; the part before this mark is the display name, the part
// after it the key.
const QString kTyyppiErotin = QStringLiteral(" <@@> ");

// The search dialogs by the kind tab that opens them (0 the condition).
struct TEditori {
  // Otsikko is the caption's LocText number and Oletus the caption passed with it as the default
  // text.
  int Otsikko;
  const char16_t* Oletus;
  TRuutuTyyppi Tyyppi;
  bool Historia;
};
// AvaaHakuRuutu indexes this table directly with its Laji, so the order must match its switch
// cases and kind tabs 1 to 4. Tab 5 has no row, because AvaaRistiviittaus sets up its own dialog.
const TEditori kEditorit[] = {
    {4920, u"Solun ehdon määritys", rtHaku, true},     {4926, u"Solun tietomääritys", rtMuu, false},
    {4925, u"Solun lukumääräehto", rtHaku, true},       {4924, u"Solun summamääritys", rtMuu, false},
    {4912, u"Solun keskiarvomääritys", rtMuu, false},
};

// Climbs the owner chain, starting from the panel's owner, to the nearest form for CenterForm;
// null when no owner is a form.
TCustomForm* Omistaja(TComponent* Paneeli) {
  for (TComponent* c = Paneeli ? Paneeli->Owner() : nullptr; c; c = c->Owner())
    if (auto* f = dynamic_cast<TCustomForm*>(c)) return f;
  return nullptr;
}

}  // namespace

// Picks the register that a cell's search lines are written against. The flags are tested in order
// and the first one set wins; a cell with none of them uses the document's own register. The known
// registers come from the document register's list when it has one, otherwise from the client's.
// The result is null when there is neither a document register nor a list.
TKanta* TTulEditPaneeli::SolunKanta() const {
  tulfile::TTulosteFile* doc = Dokumentti();
  TKanta* oma = doc ? doc->Kanta() : nullptr;
  TClientKannat* kannat = oma && oma->Lista() ? oma->Lista() : ClientKannat();
  if (!kannat) return oma;
  if (FSuoritusCell) return kannat->Known(TKnownKanta::OppSuor);
  if (FPkCell) return kannat->Known(TKnownKanta::PkSuor);
  if (FPoissaoloCell) return kannat->Known(TKnownKanta::OppHenkPoi);
  if (FOpsiKurssiCell) return kannat->Known(TKnownKanta::Opsi);
  return oma;
}

// Turns a stored search line into readable text through the document's OnAvaaHakuRivi hook; empty
// when there is no document or no hook.
QString TTulEditPaneeli::NaytettavaTeksti(TKanta* Kanta, const QString& Rivi) {
  tulfile::TTulosteFile* doc = Dokumentti();
  return doc && doc->OnAvaaHakuRivi ? doc->OnAvaaHakuRivi(doc, Kanta, Rivi) : QString();
}

// ---------------------------------------------------------------------------
// The search-line dialogs

void TTulEditPaneeli::EhtoClick(TObject*) {
  if (!FCell) return;
  // Makes the content on the shown tab the current one, so that the getters and setters used after
  // the dialog hit that content. The clamp turns a tab index of -1 into 0, and with three contents
  // an index of 5 into 2.
  FCell->SetIndex(std::clamp(TabIndex(), 0, static_cast<int>(FCell->Contents().size()) - 1));
  FHakuAvaaja = FEhto;
  AvaaHakuRuutu(0);
}

void TTulEditPaneeli::TekstiClick(TObject*) {
  if (!FCell) return;
  FCell->SetIndex(std::clamp(TabIndex(), 0, static_cast<int>(FCell->Contents().size()) - 1));
  const int tab = FKenttaTab->TabIndex();
  FHakuAvaaja = FTeksti;
  // Tab 0 is plain text, typed straight into the memo, so a click there opens nothing.
  if (tab >= 1 && tab <= 4)
    AvaaHakuRuutu(tab);
  else if (tab == 5)
    AvaaRistiviittaus();
}

void TTulEditPaneeli::AvaaHakuRuutu(int Laji) {
  // Created at the first opening, owned by the panel and reused after that. The settings below are
  // therefore given again at each opening, or those of the previous kind would remain.
  if (!FHakuRuutu) FHakuRuutu = new THakuRuutu(this);
  THakuRuutu* d = FHakuRuutu;
  tulfile::TTulosteFile* doc = Dokumentti();
  const TEditori& e = kEditorit[Laji];
  CenterForm(d, Omistaja(this));
  d->SetKanta(SolunKanta());
  TKanta* oma = doc ? doc->Kanta() : nullptr;
  // The course-table choice is passed on only when the document's register is Opsi, in any letter
  // case; a false flag is passed too, which undoes an earlier true.
  if (oma && oma->Nimi().compare(QStringLiteral("Opsi"), Qt::CaseInsensitive) == 0)
    d->SetOpsiKurssiTaulu(FOpsiKurssiCell);
  d->SetCaption(LocText(e.Otsikko, QString::fromUtf16(e.Oletus)));
  d->SetMoodi(hkTulostus);
  d->SetMenuVisible(false);
  d->SetRuutuTyyppi(e.Tyyppi);
  if (e.Tyyppi == rtMuu) d->SetVakiot(TVakiot{19, 22, 23});
  d->SetHistoriaEnabled(e.Historia);
  switch (Laji) {
    case 0: d->SetHakuRivi(FCell->EhtoMaaritys()); break;
    case 1: d->SetHakuRivi(FCell->Maaritys()); break;
    case 2: d->SetHakuRivi(FCell->LkmMaaritys()); break;
    case 3: d->SetHakuRivi(FCell->SummaMaaritys()); break;
    default: d->SetHakuRivi(FCell->KaMaaritys()); break;
  }
  d->ShowModal();
  // Cancel leaves the cell's kind and definition as they were. The cell is tested again because
  // the panel may have been given another one, or none, while the dialog ran.
  if (!d->ClickedOk() || !FCell) return;
  const QString rivi = d->HakuRivi();
  const QString teksti = d->HakuRiviAsText();
  // The accepted line, its readable text and the matching cell kind are stored together. The
  // condition is the exception: it goes with any kind of content, so case 0 leaves the kind alone
  // and returns before the data change is reported.
  switch (Laji) {
    case 0:
      FCell->SetEhtoMaaritys(rivi);
      FCell->SetEhtoText(teksti);
      // The cell keeps line breaks as the literal characters #13#10; just the memo's copy gets
      // real ones. "A#13#10B" is stored as it is and shown on two lines.
      FEhto->SetText(QString(teksti).replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")));
      // With the remembered register cleared, RakennaEhtoPopup no longer finds its menu up to date
      // and reads the saved conditions again.
      FEhtoKanta = nullptr;
      RakennaEhtoPopup();
      Muutos(cpCondition);
      return;
    case 1:
      FCell->SetMaaritys(rivi);
      FCell->SetTyyppi(TCellTyyppi::clKentta);
      FCell->SetMaaritysText(teksti);
      break;
    case 2:
      FCell->SetLkmMaaritys(rivi);
      FCell->SetTyyppi(TCellTyyppi::clLkm);
      FCell->SetLkmMaaritysText(teksti);
      break;
    case 3:
      FCell->SetSummaMaaritys(rivi);
      FCell->SetTyyppi(TCellTyyppi::clSumma);
      FCell->SetSummaMaaritysText(teksti);
      break;
    default:
      FCell->SetKaMaaritys(rivi);
      FCell->SetTyyppi(TCellTyyppi::clKeskiarvo);
      FCell->SetKaMaaritysText(teksti);
      break;
  }
  NaytaTeksti();
  Muutos(cpData);
}

void TTulEditPaneeli::AvaaRistiviittaus() {
  tulfile::TTulosteFile* doc = Dokumentti();
  if (!FRistiviittausHakuruutu) FRistiviittausHakuruutu = new TRistiviittausHakuruutu(this);
  TRistiviittausHakuruutu* d = FRistiviittausHakuruutu;
  CenterForm(d, Omistaja(this));
  // Unlike the search-line dialogs, this one works on the document's own register, whatever the
  // cell's flags say.
  d->SetKanta(doc ? doc->Kanta() : nullptr);
  // The count, sum and average cells of the last page's footer.
  TRistiviittausSolut solut;
  if (TTulEditGrid* alatunniste = doc ? doc->GetFooter(2) : nullptr) {
    for (int r = 0; r < alatunniste->RowCount(); ++r)
      for (int c = 0; c < alatunniste->ColCount(); ++c) {
        TTulEditCell* s = alatunniste->EditCell(r, c);
        const TCellTyyppi t = s->Tyyppi();
        if (t != TCellTyyppi::clLkm && t != TCellTyyppi::clSumma && t != TCellTyyppi::clKeskiarvo) continue;
        // The key packs column and row into one number: column 3, row 12 becomes 30012, with the
        // text ending in "(Solu [3,12])". Keys stay distinct as long as a footer has fewer than
        // 10000 rows.
        solut.push_back({c * 10000 + r, s->NakyvaTeksti() + Format(LocText(9878, QStringLiteral(" (Solu [%d,%d])")),
                                                                    {c, r})});
      }
  }
  d->SetCaption(LocText(9879, QStringLiteral("Solun ristiviittausmääritys")));
  d->SetMoodi(hkTulostus);
  d->SetCustomKentat(solut);
  d->SetRuutuTyyppi(rtRistiviittaus);
  d->SetHistoriaEnabled(false);
  d->SetHakuRivi(FCell->RistiviittausMaaritys());
  d->ShowModal();
  if (!d->ClickedOk() || !FCell) return;
  FCell->SetRistiviittausMaaritys(d->HakuRivi());
  FCell->SetTyyppi(TCellTyyppi::clRistiviittaus);
  FCell->SetRistiviittausMaaritysText(d->HakuRiviAsText());
  NaytaTeksti();
  Muutos(cpData);
}

// ---------------------------------------------------------------------------
// The popups

void TTulEditPaneeli::RakennaKenttaPopup() {
  // The menu is rebuilt for the kind tab now shown: clipboard commands and the large memo editor
  // for plain text, ready definitions for the other kinds of a study-record cell, and nothing for
  // other cells.
  FKenttaPopUp->Items()->Clear();
  if (!FCell) return;
  auto lisaa = [this](const QString& Teksti, const TNotifyEvent& Klikkaus) {
    auto* m = new TMenuItem(FKenttaPopUp);
    m->SetCaption(Teksti);
    m->OnClick = Klikkaus;
    FKenttaPopUp->Items()->Add(m);
    return m;
  };
  if (FKenttaTab->TabIndex() == 0) {
    lisaa(LocText(52, QStringLiteral("Kopioi")), [](TObject*) {
      // The clipboard commands act on whichever edit has the focus at the time of the click, and
      // do nothing when the focus is elsewhere.
      if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->CopyToClipboard();
    });
    lisaa(LocText(143, QStringLiteral("Leikkaa")), [](TObject*) {
      if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->CutToClipboard();
    });
    lisaa(LocText(106, QStringLiteral("Liitä")), [](TObject*) {
      if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->PasteFromClipboard();
    });
    lisaa(QStringLiteral("-"), nullptr);
    TMenuItem* muokkaa = lisaa(LocText(5919, QStringLiteral("Muokkaa sisältöä")), [this](TObject*) {
      TMemoFrm d(this);
      d.SetCaption(LocText(4934, QStringLiteral("Solun sisältö")));
      d.SetTeksti(FTeksti->Text());
      CenterForm(&d, Omistaja(this));
      d.ShowModal();
      // The text goes back to the memo only when the editor was accepted and the plain-text tab is
      // still the one shown.
      if (d.Result() > 0 && FKenttaTab->TabIndex() == 0) FTeksti->SetText(d.Teksti());
    });
    muokkaa->SetShortCut(ShortCut(VK_F3, TShiftState()));
    return;
  }
  if (!FSuoritusCell) return;
  struct TValmis {
    int Numero;
    const char16_t* Oletus;
    const char* Maaritys;
  };
  static const TValmis valmiit[] = {{4937, u"Arvosana arvosana-muodossa", "F1()^2"},
                                    {4936, u"Arvosana kirjaimin", "F1()^10"},
                                    {44, u"Kurssin nimi", "F2()^2"},
                                    {275, u"Opintoviikkoja", "F4()"},
                                    {4935, u"Poissaoloja", "F5()"}};
  for (const TValmis& v : valmiit) {
    TMenuItem* m = lisaa(LocText(v.Numero, QString::fromUtf16(v.Oletus)), [this](TObject* s) { ValmisMaaritys(s); });
    // One handler serves all the ready definitions, so the item's hint carries the definition
    // itself: picking "Opintoviikkoja" hands ValmisMaaritys "F4()".
    m->SetHint(QString::fromLatin1(v.Maaritys));
  }
}

void TTulEditPaneeli::ValmisMaaritys(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FCell) return;
  const QString maaritys = m->Hint();
  // The definition tab is selected and its handler run before the definition is stored, so the
  // lines below write into a panel that has already changed kind.
  FKenttaTab->SetTabIndex(1);
  KenttaTabChange(FKenttaTab);
  FCell->SetMaaritys(maaritys);
  TClientKannat* kannat = ClientKannat();
  tulfile::TTulosteFile* doc = Dokumentti();
  if (doc && doc->Kanta() && doc->Kanta()->Lista()) kannat = doc->Kanta()->Lista();
  // The ready definitions refer to the study-record register, so the text is formed against that
  // one and not against the document's register.
  FCell->SetMaaritysText(NaytettavaTeksti(kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr, maaritys));
  FCell->SetTyyppi(TCellTyyppi::clKentta);
  NaytaTeksti();
  Muutos(cpData);
}

void TTulEditPaneeli::RakennaEhtoPopup() {
  TKanta* kanta = SolunKanta();
  // The menu is kept while the register stays the same. The separate flag is needed because
  // FEhtoKanta starts as null, which would otherwise look like a menu already filled for a null
  // register.
  if (FEhtoKantaTaytetty && kanta == FEhtoKanta) return;
  FEhtoPopUp->Items()->Clear();
  FEhtoKanta = kanta;
  FEhtoKantaTaytetty = true;
  if (!kanta) return;
  HaeValmiitHaut(
      kanta,
      [this](int32_t, const QString& Nimi, const QString& Rivi) {
        auto* m = new TMenuItem(FEhtoPopUp);
        m->SetCaption(Nimi);
        m->SetHint(Rivi);
        m->OnClick = [this](TObject* s) { EhtoPopupClick(s); };
        FEhtoPopUp->Items()->Add(m);
      },
      1, QString());
}

void TTulEditPaneeli::EhtoPopupClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FCell) return;
  const QString rivi = m->Hint();
  FCell->SetEhtoMaaritys(rivi);
  // FEhtoKanta is the register the menu was filled from, so the text is formed against the
  // register the saved line belongs to.
  FCell->SetEhtoText(NaytettavaTeksti(FEhtoKanta, rivi));
  FEhto->SetText(QString(FCell->EhtoText()).replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")));
  Muutos(cpCondition);
}

// ---------------------------------------------------------------------------
// Course types

void TTulEditPaneeli::TaytaTyypit() {
  // Rows already fetched are kept and just unticked before the cell's own types are ticked.
  if (FTyyppiLista->Items()->Count() > 0) {
    for (int i = 0; i < FTyyppiLista->Items()->Count(); ++i) FTyyppiLista->SetChecked(i, false);
  } else if (!FTyypitHaettu) {
    // Set before the search, so a search that finds nothing is not repeated each time a cell is
    // shown.
    FTyypitHaettu = true;
    FTyyppiLista->SetEnabled(false);
    TPikaHakuOsumat osumat;
    if (TVuDerovuTalk* talk = SelkarTalk())
      talk->HaeHaku(QStringLiteral("Kurtype"), QStringLiteral("K1=%B0%"), QStringLiteral("L2&\"<@@>\"&K2"), osumat);
    for (const TPikaHakuOsuma& o : osumat) {
      // A hit without the mark has no key and is left out. "Kurssi  <@@> ABC" gives the name
      // "Kurssi" and the key "abc".
      const qsizetype i = o.Nimi.indexOf(kTyyppiErotin);
      if (i < 0) continue;
      QString nimi = o.Nimi.left(i);
      while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
      FTyyppiLista->AddItem(nimi, o.Numero, o.Nimi.mid(i + kTyyppiErotin.size()).toLower());
    }
    FTyyppiLista->SetEnabled(true);
  }
  if (!FCell) return;
  // While FNaytetaan is set, Hiljaa holds and TyypitMuuttui writes nothing back to the cell. The
  // old value is restored at the end instead of false, so that a caller already showing a cell
  // stays silent.
  const bool oli = FNaytetaan;
  FNaytetaan = true;
  const TSafeStringList* tyypit = FCell->Tyypit();
  const bool sama = tyypit && tyypit->Count() == 1 && tyypit->Get(0) == kSama;
  FSamaKurType->SetChecked(sama);
  FTyyppiLista->SetEnabled(!sama);
  if (tyypit && !sama) {
    for (int i = 0; i < tyypit->Count(); ++i) {
      // Entries are looked up by key first and then by display name, so a cell that holds names
      // gets its ticks too.
      int j = FTyyppiLista->FindStrTunniste(tyypit->Get(i));
      if (j < 0) j = FTyyppiLista->Items()->IndexOf(tyypit->Get(i));
      if (j >= 0) FTyyppiLista->SetChecked(j, true);
    }
  }
  FNaytetaan = oli;
}

// Builds a new list that the caller owns. With the same-type box ticked the row ticks are ignored;
// with nothing ticked the list is empty.
std::unique_ptr<TSafeStringList> TTulEditPaneeli::ValitutTyypit() const {
  auto lista = std::make_unique<TSafeStringList>();
  if (FSamaKurType->Checked()) {
    lista->Add(kSama);
    return lista;
  }
  for (int i = 0; i < FTyyppiLista->Items()->Count(); ++i)
    if (FTyyppiLista->Checked(i)) lista->Add(FTyyppiLista->GetStrTunniste(i));
  return lista;
}

void TTulEditPaneeli::TyypitMuuttui() {
  if (Hiljaa()) return;
  FCell->SetTyypit(ValitutTyypit());
  Muutos(cpTypes);
}

QString TTulEditPaneeli::GetLocaleTyyppiNimi(const QString& Tyyppi) {
  if (FTyyppiLista->Items()->Count() == 0) {
    // With no cell, TaytaTyypit fetches the rows and returns before it touches the ticks or the
    // same-type box. The cell is put back right after.
    TTulEditCell* solu = FCell;
    FCell = nullptr;
    TaytaTyypit();
    FCell = solu;
  }
  const int i = FTyyppiLista->FindStrTunniste(Tyyppi);
  return i >= 0 ? FTyyppiLista->Items()->Get(i) : Tyyppi;
}

void TTulEditPaneeli::ValitseListastaClick(TObject*) {
  if (!FCell) return;
  TForm d(this);
  d.SetCaption(LocText(4963, QStringLiteral("Tulostuvat kurssityypit")));
  // Two thirds of the parent's height, but at least 200 scaled units: a parent 900 high gives 600.
  const int korkeus = Parent() ? Parent()->ClientHeight() * 2 / 3 : Height() * 2 / 3;
  d.SetBounds(0, 0, Width(), std::max(korkeus, ScaleByDpi(200)));
  auto* lista = new TNumCheckListBox(&d);
  lista->SetParent(&d);
  lista->SetMultiSelect(true);
  lista->SetBounds(0, 0, d.ClientWidth() - ScaleByDpi(15), d.ClientHeight() - ScaleByDpi(64));
  lista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  for (int i = 0; i < FTyyppiLista->Items()->Count(); ++i) {
    // Rows are copied in the same order, so an index means the same type in both lists and the
    // ticks can be copied back by index.
    lista->AddItem(FTyyppiLista->Items()->Get(i), FTyyppiLista->GetNum(i), FTyyppiLista->GetStrTunniste(i));
    lista->SetChecked(i, FTyyppiLista->Checked(i));
  }
  auto* ok = new TButton(&d);
  ok->SetParent(&d);
  ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  ok->SetModalResult(mrOk);
  ok->SetBounds(ScaleByDpi(16), d.ClientHeight() - ScaleByDpi(40), ScaleByDpi(75), ScaleByDpi(25));
  ok->SetAnchors(TAnchors{akLeft, akBottom});
  auto* hylkaa = new TButton(&d);
  hylkaa->SetParent(&d);
  hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  hylkaa->SetModalResult(mrCancel);
  hylkaa->SetBounds(d.ClientWidth() - ScaleByDpi(16 + 75), d.ClientHeight() - ScaleByDpi(40), ScaleByDpi(75),
                    ScaleByDpi(25));
  hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  CenterForm(&d, Omistaja(this));
  if (d.ShowModal() != mrOk || !FCell) return;
  // Ticks are copied back silently, so the cell is written and the change reported once for the
  // whole dialog. The flag must be restored before TyypitMuuttui, which returns at once while it
  // is set.
  const bool oli = FNaytetaan;
  FNaytetaan = true;
  for (int i = 0; i < FTyyppiLista->Items()->Count() && i < lista->Items()->Count(); ++i)
    FTyyppiLista->SetChecked(i, lista->Checked(i));
  FNaytetaan = oli;
  TyypitMuuttui();
}
